# The include check must stop on every include that breaks the folder
# order, naming the file and the include.  Each case copies the tree's
# folders into a scratch root, plants one include, and runs the check on
# it; the untouched copy must pass first.
#   cmake -DSOURCE=<tree> -DSCRATCH=<dir> -P include_direction_test.cmake

set(folders support draw config ports protocol text sound input panels app)
set(check "${SOURCE}/scripts/check_include_direction.cmake")

function(run_check root out_result out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${check}
                  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
foreach(d ${folders})
  file(COPY "${SOURCE}/${d}" DESTINATION "${SCRATCH}" FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
endforeach()

run_check("${SCRATCH}" result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the tree as it is fails the check:\n${text}")
endif()

# file to plant | include planted | what the message must say
set(cases
  "text/xirr_textctrl_core.h|protocol/text_run_router.h|text/ and protocol/ share rank 3"
  "protocol/xirr_tag_dispatch.cpp|text/xirr_textctrl_core.h|protocol/ and text/ share rank 3"
  "text/xirr_ansi_display_core.h|panels/xirr_status_bar_model.h|text/ (rank 3) must not use panels/ (rank 4)"
  "input/xirr_line_edit_model.h|panels/popup_view.h|input/ and panels/ share rank 4"
  "ports/main_output_port.h|text/xirr_textctrl_core.h|ports/ (rank 2) must not use text/ (rank 3)"
  "draw/xirr_bitmap.h|config/skiff_config.h|draw/ and config/ share rank 1"
  "support/words.h|app/xirr_mw.h|support/ (rank 0) must not use app/ (rank 6)"
)
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  list(GET parts 2 why)
  file(READ "${SCRATCH}/${file}" original)
  file(APPEND "${SCRATCH}/${file}" "\n#include \"${include}\"\n")
  run_check("${SCRATCH}" result text)
  file(WRITE "${SCRATCH}/${file}" "${original}")
  if(result EQUAL 0)
    message(FATAL_ERROR "planting ${include} in ${file} passed the check")
  endif()
  string(FIND "${text}" "${file}: #include \"${include}\" (${why}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "planting ${include} in ${file}: the message does not name it as expected:\n${text}")
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
message(STATUS "include direction: every planted include was stopped")
