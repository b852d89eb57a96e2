# Runs tornel-cli once and compares exit code, output file and error text with the expected ones.
# Variables: CLI, ARGS (items joined by "|", "@OUT@" stands for the output file; "@LF@", "@CR@",
# "@TAB@" and "@ESC@" for a line feed, a carriage return, a tab and an escape character), EXPECTED_EXIT, EXPECTED_FILE (optional),
# EXPECTED_STDERR (optional regular expression), OLD_OUTPUT (optional: the output file holds this
# text before the run, and a failed run must leave it so), WORK_DIR.
# Set the environment variable TORNEL_REGENERATE_GOLDEN=1 to rewrite EXPECTED_FILE after a
# deliberate change of the program's output.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(out "${WORK_DIR}/program.tap")
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "@OUT@" "${out}" args "${args}")
string(ASCII 10 line_feed)
string(ASCII 13 carriage_return)
string(ASCII 9 tab)
string(ASCII 27 escape)
string(REPLACE "@LF@" "${line_feed}" args "${args}")
string(REPLACE "@CR@" "${carriage_return}" args "${args}")
string(REPLACE "@TAB@" "${tab}" args "${args}")
string(REPLACE "@ESC@" "${escape}" args "${args}")
if(DEFINED OLD_OUTPUT)
  file(WRITE "${out}" "${OLD_OUTPUT}")
endif()

execute_process(COMMAND "${CLI}" ${args}
                RESULT_VARIABLE exit_code
                OUTPUT_FILE "${WORK_DIR}/stdout"
                ERROR_VARIABLE stderr)

if(NOT exit_code STREQUAL EXPECTED_EXIT)
  message(FATAL_ERROR "exit code ${exit_code}, expected ${EXPECTED_EXIT}; stderr: ${stderr}")
endif()
if(DEFINED EXPECTED_STDERR AND NOT stderr MATCHES "${EXPECTED_STDERR}")
  message(FATAL_ERROR "stderr does not match '${EXPECTED_STDERR}': ${stderr}")
endif()
# Whatever a source file or an argument holds, the terminal gets no control character but the
# line feed that ends a message.
foreach(code RANGE 1 31)
  if(NOT code EQUAL 10)
    string(ASCII ${code} control)
    string(FIND "${stderr}" "${control}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "stderr holds the raw control character ${code}: ${stderr}")
    endif()
  endif()
endforeach()

# Where the arguments name no output file the program goes to standard output.
string(FIND "${ARGS}" "@OUT@" names_output)
if(names_output EQUAL -1)
  set(actual "${WORK_DIR}/stdout")
else()
  set(actual "${out}")
endif()

if(NOT EXPECTED_EXIT STREQUAL "0")
  if(DEFINED OLD_OUTPUT)
    file(READ "${out}" left)
    if(NOT left STREQUAL OLD_OUTPUT)
      message(FATAL_ERROR "a failed run changed the output file: ${left}")
    endif()
  elseif(EXISTS "${out}")
    message(FATAL_ERROR "a failed run left an output file behind")
  endif()
  file(GLOB leftovers "${WORK_DIR}/program.tap?*")
  if(leftovers)
    message(FATAL_ERROR "a failed run left temporary files behind: ${leftovers}")
  endif()
  file(SIZE "${WORK_DIR}/stdout" stdout_size)
  if(NOT stdout_size EQUAL 0)
    message(FATAL_ERROR "a failed run wrote a program to standard output")
  endif()
endif()

if(EXPECTED_EXIT STREQUAL "0" AND NOT EXISTS "${actual}")
  message(FATAL_ERROR "a run that succeeded wrote no program")
endif()

if(DEFINED EXPECTED_FILE)
  if("$ENV{TORNEL_REGENERATE_GOLDEN}" STREQUAL "1")
    file(COPY_FILE "${actual}" "${EXPECTED_FILE}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${actual}" "${EXPECTED_FILE}"
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${actual} differs from ${EXPECTED_FILE}")
  endif()
endif()
