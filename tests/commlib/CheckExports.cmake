# Run as: cmake -DLIBRARY=<libVarnlink.so> -P CheckExports.cmake
# The library exports exactly the sixteen functions and needs libusb 0.1; it
# neither prints to the caller's console nor changes the process's umask.
set(expected
  CloseUSB GetFileContentFromGage GetFileFromGage GetFileResponseFromGage GetFileResponseFromGageExt
  GetGageDirFileList GetResponseFromGage GetResponseFromGageExt OpenUSB SelectGageDirDev SelectGageDirSd
  SendCommandToGage SendCommandToGageExt SendSoftwareUpgradeToGage SendSoftwareUpgradeToGageWithBootloader
  VarnlinkFreeMem)
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
set(names)
foreach(line ${lines})
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND names ${name})
endforeach()
list(SORT names)
list(SORT expected)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exported: ${names}\nexpected: ${expected}")
endif()
execute_process(COMMAND nm -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE imports)
foreach(state umask stdout stderr)
  if(imports MATCHES "[ \n]${state}(@|\n)")
    message(FATAL_ERROR "the library uses ${state}:\n${imports}")
  endif()
endforeach()
execute_process(COMMAND readelf -d ${LIBRARY} OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "libusb-0\\.1\\.so")
  message(FATAL_ERROR "not linked against libusb 0.1:\n${dynamic}")
endif()
if(dynamic MATCHES "Qt|quorix|platform_core")
  message(FATAL_ERROR "linked against more than libusb:\n${dynamic}")
endif()
message(STATUS "exports: ${names}")
