#pragma once
// The ending's credits: fourteen lines, one after another, each flying in from
// the right as a word of dots, holding, and bursting into falling pieces.

// The three dot sprites of the credits: a name's fill and outline, a heading's
// fill and outline (entries 0, 1 and 2, a heading starting one entry later).
void SetUpCreditLooks();
// One frame of the credit creditIndex: built in phase 1, flying in (2), held
// (3), bursting (4); the scene machine times the hold and the burst.
void StepCredit();
// The credit over everything else on the screen.
void DrawCredit();
