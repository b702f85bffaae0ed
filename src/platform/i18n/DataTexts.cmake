# Writes the names that data files show to the player (the "name" fields of JSON_FILES) as a
# gettext template at OUTPUT, so the catalogue check covers them like the code's texts.
set(body "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n")
foreach(json IN LISTS JSON_FILES)
  file(READ ${json} content)
  string(REGEX MATCHALL "\"name\": *\"[^\"]+\"" fields "${content}")
  file(RELATIVE_PATH where ${SOURCE_DIR} ${json})
  foreach(field IN LISTS fields)
    string(REGEX REPLACE "\"name\": *\"([^\"]+)\"" "\\1" name "${field}")
    string(APPEND body "\n#: ${where}\nmsgid \"${name}\"\nmsgstr \"\"\n")
  endforeach()
endforeach()
file(WRITE ${OUTPUT} "${body}")
