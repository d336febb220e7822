# The stroked fonts and the 8x8 font: a host tool converts the Hershey font files of Debian's
# hershey-fonts-data into C++ source at build time, so the programs carry
# their fonts and read no font file at run time.
set(TRAZAS_HERSHEY_DIR /usr/share/hershey-fonts CACHE PATH "Directory of the Hershey .jhf font files")
if(NOT EXISTS ${TRAZAS_HERSHEY_DIR}/futural.jhf)
  message(FATAL_ERROR "Hershey fonts not found in ${TRAZAS_HERSHEY_DIR} (Debian package hershey-fonts-data)")
endif()

if(EMSCRIPTEN)
  # The browser build takes the converted fonts from the native build.
  set(TRAZAS_FONT_SOURCE ${TRAZAS_HOST_BUILD}/bgi/generated/stroke_fonts.cpp)
else()
  # The converter lays the glyphs out in the screen's code page, the one
  # table of machine/codepage.cpp.
  add_executable(trazas_make_fonts ${CMAKE_CURRENT_LIST_DIR}/make_fonts.cc ${CMAKE_SOURCE_DIR}/machine/codepage.cpp)
  target_include_directories(trazas_make_fonts PRIVATE ${SDL2_INCLUDE_DIRS} ${CMAKE_SOURCE_DIR})

  set(TRAZAS_FONT_FILES)
  foreach(f rowmant futural futuram gothiceng cursive rowmans timesib timesr timesrb)
    list(APPEND TRAZAS_FONT_FILES ${TRAZAS_HERSHEY_DIR}/${f}.jhf)
  endforeach()

  set(TRAZAS_FONT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/stroke_fonts.cpp)
  add_custom_command(
    OUTPUT ${TRAZAS_FONT_SOURCE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND trazas_make_fonts ${TRAZAS_HERSHEY_DIR} ${TRAZAS_FONT_SOURCE}
    DEPENDS trazas_make_fonts ${TRAZAS_FONT_FILES} ${CMAKE_SOURCE_DIR}/machine/codepage.cpp
    COMMENT "Converting the Hershey fonts into stroke_fonts.cpp"
    VERBATIM)
endif()
target_sources(bgi PRIVATE ${TRAZAS_FONT_SOURCE})

# The font specimen, docs/fonts.png: every font at sizes 1, 2, 4 and user size 2:1.
# Built only for the docs target, so a plain build never needs it.
add_executable(trazas_font_specimen EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/specimen.cc)
target_link_libraries(trazas_font_specimen PRIVATE bgi)
add_custom_target(font_specimen
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs
  COMMAND trazas_font_specimen ${CMAKE_SOURCE_DIR}/docs/fonts.png
  DEPENDS trazas_font_specimen
  COMMENT "Writing docs/fonts.png"
  VERBATIM)
add_dependencies(docs font_specimen)

# The notices the font data asks to travel with the programs
# (docs/THIRD_PARTY.md) are installed with the documents, by packaging/.
