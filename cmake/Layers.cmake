# One static library per source folder, each seeing only the headers of what it links. A folder's
# headers are reached through a folder of its own in the build tree (a link to the source folder),
# which only the library and whatever links it have on their include path: a lower layer that
# includes an upper layer's header does not compile, as that header cannot be found.

set(VOIDRIFT_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# Puts `folder` (relative to the source tree) on `target`'s include path, under its own name.
function(voidrift_expose target folder)
  set(stage ${VOIDRIFT_LAYER_ROOT}/${target})
  get_filename_component(parent ${stage}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${stage}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${stage}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${stage})
  elseif(type MATCHES "LIBRARY")
    target_include_directories(${target} PUBLIC ${stage})
  else()
    target_include_directories(${target} PRIVATE ${stage})
  endif()
endfunction()

# voidrift_layer(target folder [SOURCES extra...] [USES layers...] [LIBRARIES others...])
# The folder's .cpp files, its subfolders' too except the build-specific desktop/ and web/ (the
# caller names this build's in SOURCES), linked to the layers below that it uses and to outside
# libraries.
function(voidrift_layer target folder)
  cmake_parse_arguments(LAYER "" "" "SOURCES;USES;LIBRARIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/(.*/)?(desktop|web)/")
  add_library(${target} STATIC ${sources} ${LAYER_SOURCES})
  voidrift_expose(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${LAYER_USES} ${LAYER_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY VOIDRIFT_LAYERS ${target})
endfunction()
