# An argument of a desktop entry's Exec key, as the entry's rules write one
# that holds any character: in double quotes, with ", `, $ and \ after a
# backslash; then, as the key's value, every backslash doubled and every
# percent sign doubled (a single one starts a field code).
function(desktop_exec_argument out text)
  string(REPLACE "\\" "\\\\" quoted "${text}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\`" quoted "${quoted}")
  string(REPLACE "$" "\\$" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" value "\"${quoted}\"")
  string(REPLACE "%" "%%" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
