# The guides as web pages: every program's guide (docs/NAME/README.md) and
# the README's Spanish part, rendered by pandoc into DOCROOT/html/ (NAME/
# index.html and index.html). DOCROOT is laid out as the documents are
# installed (share/doc/trazas): the README, LICENSE and docs/ beside html/,
# so the pages' pictures and links are relative paths inside it (in the
# build tree DOCROOT holds links to the repository's files; with COPY, as for
# the web site, copies of them). PAGES names the pages' folder (html).
#   trazas_guides(TARGET DOCROOT [COPY] [PAGES FOLDER] NAME...)   NAME: trazas (the launcher) or a program
find_program(TRAZAS_PANDOC pandoc REQUIRED)

function(trazas_guides target docroot)
  cmake_parse_arguments(PARSE_ARGV 2 G "COPY" "PAGES" "")
  if(NOT G_PAGES)
    set(G_PAGES html)
  endif()
  set(filter ${CMAKE_SOURCE_DIR}/packaging/guide_links.lua)
  set(pages)
  set(list "")
  foreach(name ${G_UNPARSED_ARGUMENTS})
    set(dir ${name})
    if(name STREQUAL "trazas")
      set(dir launcher)
    endif()
    set(guide ${CMAKE_SOURCE_DIR}/docs/${dir}/README.md)
    if(NOT EXISTS ${guide})
      continue()
    endif()
    set(page ${docroot}/${G_PAGES}/${dir}/index.html)
    # The pictures, and the other Markdown files beside the guide (its answer key), which the page embeds.
    file(GLOB pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/${dir}/*.png ${CMAKE_SOURCE_DIR}/docs/${dir}/*.gif
         ${CMAKE_SOURCE_DIR}/docs/${dir}/*.md)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${docroot}/${G_PAGES}/${dir}
      COMMAND ${TRAZAS_PANDOC} -f gfm -t html5 -s ${guide} -o ${page} --lua-filter ${filter}
              -M source_root=${CMAKE_SOURCE_DIR} -M source_dir=docs/${dir} -M page_dir=${G_PAGES}/${dir} -M pages=${G_PAGES} -M lang=es
              "-M" "pagetitle=${TRAZAS_TITLE_ES_${name}} — Trazas"
      DEPENDS ${guide} ${filter} ${pictures}
      COMMENT "Rendering the guide of ${name}"
      VERBATIM)
    list(APPEND pages ${page})
    string(APPEND list "- [${TRAZAS_TITLE_ES_${name}}](docs/${dir}/README.md): ${TRAZAS_ABOUT_ES_${name}}.\n")
  endforeach()

  # The index: the README's Spanish part and the list of the guides.
  file(READ ${CMAKE_SOURCE_DIR}/README.md readme)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
  string(FIND "${readme}" "\n## Cómo empezar\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "README.md has no section \"Cómo empezar\" for the guides' index")
  endif()
  string(SUBSTRING "${readme}" ${start} -1 spanish)
  string(SUBSTRING "${spanish}" 1 -1 rest)
  string(FIND "${rest}" "\n## " end)
  if(NOT end EQUAL -1)
    string(SUBSTRING "${spanish}" 0 ${end} spanish)
  endif()
  set(index_md ${CMAKE_CURRENT_BINARY_DIR}/${target}_index.md)
  file(CONFIGURE OUTPUT ${index_md} CONTENT "# Trazas — DIBUJO TÉCNICO\n${spanish}\n## Las guías\n\n${list}" @ONLY)
  set(index ${docroot}/${G_PAGES}/index.html)
  add_custom_command(OUTPUT ${index}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${docroot}/${G_PAGES}
    COMMAND ${TRAZAS_PANDOC} -f gfm -t html5 -s ${index_md} -o ${index} --lua-filter ${filter}
            -M source_root=${CMAKE_SOURCE_DIR} -M source_dir= -M page_dir=${G_PAGES} -M pages=${G_PAGES} -M lang=es "-M" "pagetitle=Trazas — guías"
    DEPENDS ${index_md} ${filter}
    COMMENT "Rendering the guides' index"
    VERBATIM)
  # The rest of the documents' tree: links in the build tree, or copies.
  file(MAKE_DIRECTORY ${docroot})
  if(G_COPY)
    add_custom_target(${target} ALL
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
              ${CMAKE_SOURCE_DIR}/CONTRIBUTING.md ${docroot}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/docs ${docroot}/docs
      DEPENDS ${pages} ${index}
      VERBATIM)
  else()
    foreach(item README.md LICENSE CONTRIBUTING.md docs)
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${item} ${docroot}/${item} SYMBOLIC)
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${pages} ${index})
  endif()
endfunction()
