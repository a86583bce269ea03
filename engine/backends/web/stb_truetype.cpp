// The desktop build links Debian's compiled stb library; the page compiles the font reader from
// its header here instead.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
