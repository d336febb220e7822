# The marked texts (po/trazas.pot): the committed template is current, and
# every text passes hunspell with the project's word lists.
find_package(Python3 COMPONENTS Interpreter)
if(TARGET pot AND Python3_FOUND)
  set(PO_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/po/po_check.py)
  add_test(NAME po_template_current
    COMMAND ${Python3_EXECUTABLE} ${PO_CHECK} current ${TRAZAS_POT} ${CMAKE_SOURCE_DIR}/po/trazas.pot)
  add_test(NAME po_spelling
    COMMAND ${Python3_EXECUTABLE} ${PO_CHECK} spelling ${TRAZAS_POT}
            ${CMAKE_SOURCE_DIR}/po/words-es.txt ${CMAKE_SOURCE_DIR}/po/words-en.txt)
endif()
# The check itself finds misspelt words, and lets pass a word broken across
# lines, an abbreviation of the word list and the names in English messages.
if(TARGET pot AND Python3_FOUND)
  add_test(NAME po_spelling_finds_misspellings
    COMMAND ${Python3_EXECUTABLE} ${PO_CHECK} spelling ${CMAKE_CURRENT_SOURCE_DIR}/po/misspelt.pot
            ${CMAKE_SOURCE_DIR}/po/words-es.txt ${CMAKE_SOURCE_DIR}/po/words-en.txt)
  set_tests_properties(po_spelling_finds_misspellings PROPERTIES
    PASS_REGULAR_EXPRESSION "es_ES: SITUA: [^\n]*\nes_ES: abcisa: [^\n]*\nen_GB: colors: [^\n]*\n4 Spanish and 2 English"
    FAIL_REGULAR_EXPRESSION "conte|nidas|ALEJ|TRAZAS_SCRIPT|Salir|InitGraph|640x480")
endif()
# Every catalogue has every message translated, and none fuzzy (msgfmt would
# leave a fuzzy entry out, and the screen would show the Spanish text).
find_program(TRAZAS_TEST_MSGFMT msgfmt)
if(TRAZAS_TEST_MSGFMT)
  foreach(lang ${TRAZAS_LANGUAGES})
    add_test(NAME po_${lang}_complete
      COMMAND ${TRAZAS_TEST_MSGFMT} --check --statistics -o /dev/null ${CMAKE_SOURCE_DIR}/po/${lang}.po)
    set_tests_properties(po_${lang}_complete PROPERTIES
      PASS_REGULAR_EXPRESSION "[0-9]+ translated messages?\\.\n"
      FAIL_REGULAR_EXPRESSION "fuzzy|untranslated")
  endforeach()
endif()
