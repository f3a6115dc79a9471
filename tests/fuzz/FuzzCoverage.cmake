# Run as: cmake -DFUZZER=<target> -DLIBRARIES=<a.a;b.a> -DWORK=<folder> -DSEEDS=<dirs> -DLIMITS=<options>
#   -P FuzzCoverage.cmake
# The bounded fuzz run of one target, checked for coverage: every library the
# target reaches carries the instrumentation, and the run ends with more
# coverage than the empty input alone gives.
foreach(library ${LIBRARIES})
  execute_process(COMMAND nm -A ${library} OUTPUT_VARIABLE symbols ERROR_QUIET)
  if(NOT symbols MATCHES "__sanitizer_cov_")
    message(FATAL_ERROR "${library} carries no coverage instrumentation")
  endif()
endforeach()

function(fuzz_cov output result)
  string(REGEX MATCHALL "cov: [0-9]+" figures "${output}")
  list(LENGTH figures count)
  if(count EQUAL 0)
    message(FATAL_ERROR "no coverage figure in:\n${output}")
  endif()
  list(GET figures -1 last)
  string(REGEX REPLACE "cov: " "" last "${last}")
  set(${result} ${last} PARENT_SCOPE)
endfunction()

set(empty ${WORK}/../${FUZZER_NAME}_empty)
file(REMOVE_RECURSE ${empty})
file(MAKE_DIRECTORY ${empty})
execute_process(COMMAND ${FUZZER} -runs=0 ${empty} ERROR_VARIABLE baseline_log OUTPUT_VARIABLE baseline_out)
fuzz_cov("${baseline_log}${baseline_out}" baseline)

separate_arguments(limits UNIX_COMMAND "${LIMITS}")
execute_process(COMMAND ${FUZZER} ${limits} ${WORK} ${SEEDS} RESULT_VARIABLE rc ERROR_VARIABLE run_log
                OUTPUT_VARIABLE run_out)
message("${run_log}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzz run failed (${rc})")
endif()
fuzz_cov("${run_log}${run_out}" reached)
if(NOT reached GREATER baseline)
  message(FATAL_ERROR "coverage did not grow: ${reached} edges after the run, ${baseline} for the empty input")
endif()
message(STATUS "coverage grew from ${baseline} to ${reached} edges")
