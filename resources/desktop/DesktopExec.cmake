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

# The start of the Exec key for a program at path: the program itself, or,
# where its path holds a percent sign, env with the path as its argument (a
# desktop looks for an entry's program before it reads the field codes, so
# a path with %% in it would be no program it finds). env takes an argument
# with "=" in it for a variable, so a path with both is refused.
function(desktop_exec_program out path)
  desktop_exec_argument(argument "${path}")
  if(NOT path MATCHES "%")
    set(${out} "${argument}" PARENT_SCOPE)
  elseif(NOT path MATCHES "=")
    set(${out} "env ${argument}" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "The desktop entry cannot name a program whose path holds both % and =: ${path}")
  endif()
endfunction()
