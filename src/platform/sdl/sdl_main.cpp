#include <SDL.h>

#include "shell/host.h"

int main(int, char**)
{
    return GameMain();
}
