# The browser build of the game: voidrift.js, voidrift.wasm and voidrift.data (the data folder at
# /data and the fonts, cut down to the characters the game shows, at /fonts) in VOIDRIFT_WEB_OUT.
set(VOIDRIFT_WEB_OUT ${CMAKE_BINARY_DIR}/out CACHE PATH "Where the browser build's files go")
# The bold weight sits beside the regular one, where the text widgets look for it.
set(VOIDRIFT_WEB_FONTS /usr/share/fonts/truetype/nanum/NanumGothic.ttf
  /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf CACHE STRING
  "Font files packed for the browser (each cut down to the characters the game shows)")

find_program(PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Every character of the data and of the game's own strings, plus printable ASCII.
file(GLOB_RECURSE SHOWN_TEXT_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/data/*
  ${CMAKE_SOURCE_DIR}/framework/* ${CMAKE_SOURCE_DIR}/states/* ${CMAKE_SOURCE_DIR}/playfield/*
  ${CMAKE_SOURCE_DIR}/screens/* ${CMAKE_SOURCE_DIR}/cutscenes/* ${CMAKE_SOURCE_DIR}/autopilot/*)
set(FONT_TEXT ${CMAKE_BINARY_DIR}/font-text.txt)
add_custom_command(OUTPUT ${FONT_TEXT}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/font-text.py ${FONT_TEXT}
    ${SHOWN_TEXT_SOURCES}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/font-text.py ${SHOWN_TEXT_SOURCES}
  COMMENT "Listing the characters the game shows")

set(PACKED_FONTS ${CMAKE_BINARY_DIR}/fonts)
set(SUBSET_FONTS)
foreach(font ${VOIDRIFT_WEB_FONTS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: run scripts/web.sh, which installs fonts-nanum")
  endif()
  get_filename_component(name ${font} NAME)
  add_custom_command(OUTPUT ${PACKED_FONTS}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKED_FONTS}
    # Without hinting, which the rasterizer never reads: half of what is left.
    COMMAND ${PYFTSUBSET} ${font} --text-file=${FONT_TEXT} --no-hinting
      --output-file=${PACKED_FONTS}/${name} 2>/dev/null
    DEPENDS ${font} ${FONT_TEXT}
    COMMENT "Cutting ${name} down to the characters the game shows")
  list(APPEND SUBSET_FONTS ${PACKED_FONTS}/${name})
endforeach()
add_custom_target(web_fonts DEPENDS ${SUBSET_FONTS})
add_dependencies(voidrift web_fonts)

file(GLOB_RECURSE DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set_property(TARGET voidrift APPEND PROPERTY LINK_DEPENDS ${DATA_FILES} ${SUBSET_FONTS})
# Read from a file: a '$' on the link line does not survive CMake's quoting.
set(LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${LIBRARY_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(voidrift PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VOIDRIFT_WEB_OUT}
  SUFFIX ".js")
target_link_options(voidrift PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1
  -sENVIRONMENT=web
  # SDL's browser audio and main loop call into these.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${LIBRARY_FUNCS}
  # SDL's renderer draws with WebGL 1 alone; turning on every extension the browser has took
  # tens of milliseconds of the first frame.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${PACKED_FONTS}@/fonts")

# The browser benchmark's floor (bench/web/FloorPage.cpp): the smallest SDL page that draws a
# frame, with the same toolchain, SDL and options, in its own folder.
set(FLOOR_PAGE_OUT ${CMAKE_BINARY_DIR}/floor)
add_executable(sdl_floor_page ${CMAKE_SOURCE_DIR}/bench/web/FloorPage.cpp)
target_link_libraries(sdl_floor_page PRIVATE ${VOIDRIFT_SDL})
set_target_properties(sdl_floor_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FLOOR_PAGE_OUT}
  OUTPUT_NAME floor SUFFIX ".js")
target_link_options(sdl_floor_page PRIVATE -sENVIRONMENT=web)
configure_file(${CMAKE_SOURCE_DIR}/bench/web/floor.html ${FLOOR_PAGE_OUT}/index.html COPYONLY)
