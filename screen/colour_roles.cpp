/*
 * Picks a role's colour or monochrome attribute, according to colour_display.
 */
#include "screen/colour_roles.h"

#include "screen/screen.h"

uint8_t role_attr(Role role) { return colour_display ? role_colours(role).colour : role_colours(role).mono; }
