// The fuzz build's own copy of stb_image (see CMakeLists.txt); the game uses Debian's libstb.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
