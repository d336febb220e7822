# The browser build in a real browser. ./trazas test builds the site (in
# build/web) and installs playwright-core (in build/web-tools) before the
# tests run; without them, or without Chromium, the test is skipped.
set(TRAZAS_WEB_SITE_FOR_TESTS ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "The web site the browser test opens")
set(TRAZAS_WEB_FOLDER_FOR_TESTS ${CMAKE_SOURCE_DIR}/build/web-folder CACHE PATH "The pages from a folder the browser test opens")
set(TRAZAS_WEB_TOOLS_FOR_TESTS ${CMAKE_SOURCE_DIR}/build/web-tools CACHE PATH "Where playwright-core is installed")
find_program(TRAZAS_NODE node)
if(TRAZAS_NODE)
  add_test(NAME web_browser
    COMMAND ${TRAZAS_NODE} ${CMAKE_CURRENT_LIST_DIR}/web_test.js ${TRAZAS_WEB_SITE_FOR_TESTS}
            ${TRAZAS_WEB_FOLDER_FOR_TESTS} ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/out/web ${TRAZAS_PROGRAMS})
  set_tests_properties(web_browser PROPERTIES
    ENVIRONMENT "NODE_PATH=${TRAZAS_WEB_TOOLS_FOR_TESTS}/node_modules"
    SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# Every relative link of the site's pages (the index, the programs' pages,
# the guides and their pictures) leads to a file of the site.
add_test(NAME web_links
  COMMAND sh -c "[ -f \"$1/index.html\" ] || { echo 'no web site built: skipped'; exit 77; }; exec python3 \"$0\" \"$1\" \"$1\""
          ${CMAKE_SOURCE_DIR}/tests/packaging/check_doc_links.py ${TRAZAS_WEB_SITE_FOR_TESTS})
set_tests_properties(web_links PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)

# The SCORM packages: made from the pages to open from a folder (each page
# holds all it needs), their manifests checked, and planecut's taken through
# a test inside scorm-again's run-time.
find_program(TRAZAS_PYTHON3 python3)
if(TRAZAS_NODE AND TRAZAS_PYTHON3)
  add_test(NAME web_scorm
    COMMAND ${TRAZAS_NODE} ${CMAKE_CURRENT_LIST_DIR}/scorm_test.js ${TRAZAS_WEB_FOLDER_FOR_TESTS}
            ${CMAKE_CURRENT_BINARY_DIR}/out/scorm ${CMAKE_SOURCE_DIR} pointline lineplane planecut views)
  set_tests_properties(web_scorm PROPERTIES
    ENVIRONMENT "NODE_PATH=${TRAZAS_WEB_TOOLS_FOR_TESTS}/node_modules"
    SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# Two builds of the browser version from different directories are
# byte-identical (no path of the build machine in the pages).
find_program(TRAZAS_EMCMAKE emcmake)
if(TRAZAS_EMCMAKE)
  add_test(NAME web_reproducible
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/reproducible.sh ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/build/web-host
            ${TRAZAS_WEB_SITE_FOR_TESTS} ${TRAZAS_WEB_FOLDER_FOR_TESTS} ${TRAZAS_WEB_TOOLS_FOR_TESTS}
            ${CMAKE_CURRENT_BINARY_DIR}/out/web-repro)
  set_tests_properties(web_reproducible PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1200)
endif()
