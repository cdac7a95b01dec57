#include "records/name_entry.h"

void NameEntryScreen() {}
