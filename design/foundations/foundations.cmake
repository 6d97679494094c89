# Design foundations: palette, tokens, status, rows, banners, app icon, symbols.
list(APPEND CORVANE_DESIGN_SOURCES
  foundations/include/corvanedesign/design_library.h
  foundations/src/design_library.cpp)
