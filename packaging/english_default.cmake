# The desktop entries and the metainfo are written in Spanish, the suite's
# own language, and msgfmt adds each catalogue's translation beside every
# text. Desktops and software centres take the untranslated text for
# English, though: this gives each text its English translation as the
# untranslated one, and the Spanish text its language's tag.
#   cmake -DKIND=desktop|metainfo -DIN=translated -DOUT=final -P english_default.cmake
file(READ "${IN}" text)
if(KIND STREQUAL "desktop")
  set(keys "(Name|GenericName|Comment|Keywords)")
  string(REGEX MATCHALL "\n${keys}=" spanish "\n${text}")
  string(REGEX MATCHALL "\n${keys}\\[en\\]=" english "\n${text}")
  string(REGEX REPLACE "(^|\n)${keys}=" "\\1\\2[es]=" text "${text}")
  string(REGEX REPLACE "(^|\n)${keys}\\[en\\]=" "\\1\\2=" text "${text}")
  # The notes to translators stay in the template.
  string(REGEX REPLACE "\n# TRANSLATORS:[^\n]*" "" text "${text}")
else()
  set(tags "(summary|p|li)")
  string(REGEX MATCHALL "<${tags}>" spanish "${text}")
  string(REGEX MATCHALL "<${tags} xml:lang=\"en\">" english "${text}")
  string(REGEX REPLACE "<${tags}>" "<\\1 xml:lang=\"es\">" text "${text}")
  string(REGEX REPLACE "<${tags} xml:lang=\"en\">" "<\\1>" text "${text}")
endif()
list(LENGTH spanish texts)
list(LENGTH english translated)
if(NOT texts EQUAL translated)
  message(FATAL_ERROR "${IN}: ${texts} texts and ${translated} English translations: po/en.po lacks some")
endif()
file(WRITE "${OUT}" "${text}")
