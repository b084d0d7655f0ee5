// The one translation unit that compiles the rasterizer's implementation.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
