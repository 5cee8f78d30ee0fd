// FreeType's build options: TrueType outlines read from memory, without hinting.
#pragma once

#define FT_CONFIG_OPTION_DISABLE_STREAM_SUPPORT
#define FT_CONFIG_OPTION_INLINE_MULFIX
#define FT_RENDER_POOL_SIZE 16384L
#define FT_MAX_MODULES 4
#define TT_CONFIG_CMAP_FORMAT_4

// Its internal headers need these even without the PostScript modules.
#define T1_MAX_SUBRS_CALLS 16
#define T1_MAX_CHARSTRINGS_OPERANDS 256
