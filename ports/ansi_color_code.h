#ifndef SKIFF_PORTS_ANSI_COLOR_CODE_H
#define SKIFF_PORTS_ANSI_COLOR_CODE_H

// The colour code of server text: the terminal default, or the number of an
// SGR foreground sequence as the escape parser reads it, in base 16 (the
// sequence ESC [ 3 1 m gives 0x31).  Black (30) has no code: the parser
// leaves the colour as it is.  Unscoped, so a code passes wherever an SGR
// value is taken as an int.
enum ansi_color_code : int {
    ansi_default = 0,
    ansi_red = 0x31,
    ansi_green = 0x32,
    ansi_yellow = 0x33,
    ansi_blue = 0x34,
    ansi_magenta = 0x35,
    ansi_cyan = 0x36,
    ansi_white = 0x37,
};

#endif
