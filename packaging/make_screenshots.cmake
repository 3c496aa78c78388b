# Run at install time: the computer player plays ten years of a new game, and the game itself
# photographs three of its screens of that game on a virtual display. Expects ZELVORA_GAME,
# ZELVORA_SIM, ZELVORA_SCREENSHOTS (where the pictures go) and ZELVORA_SCREENSHOT_WORK (a folder
# of its own for the game's saves).
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(FATAL_ERROR "The screenshots need xvfb-run (Debian package xvfb): it is not installed")
endif()
file(REMOVE_RECURSE ${ZELVORA_SCREENSHOT_WORK})
file(MAKE_DIRECTORY ${ZELVORA_SCREENSHOT_WORK} ${ZELVORA_SCREENSHOTS})
file(WRITE ${ZELVORA_SCREENSHOT_WORK}/ten_years.zsim "new\nautoplay 120\nsave \"Слот 1\"\n")
execute_process(
  COMMAND ${ZELVORA_SIM} --seed 1 --no-autosave --saves ${ZELVORA_SCREENSHOT_WORK}
          ${ZELVORA_SCREENSHOT_WORK}/ten_years.zsim
  OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The simulator could not play the screenshots' game (status ${status})")
endif()
# The pictures named by the metainfo, and the tab each shows.
foreach(shot space:space research:research buildings:building)
  string(REPLACE ":" ";" shot ${shot})
  list(GET shot 0 name)
  list(GET shot 1 tab)
  message(STATUS "Screenshot: ${ZELVORA_SCREENSHOTS}/${name}.png")
  execute_process(
    COMMAND ${XVFB_RUN} -a ${ZELVORA_GAME} --saves=${ZELVORA_SCREENSHOT_WORK} --quiet
            "--load=Слот 1" --tab=${tab} --shot=${ZELVORA_SCREENSHOTS}/${name}.png
    WORKING_DIRECTORY ${ZELVORA_SCREENSHOT_WORK}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT EXISTS ${ZELVORA_SCREENSHOTS}/${name}.png)
    message(FATAL_ERROR "The game could not take the screenshot ${name}.png (status ${status}): ${errors}")
  endif()
endforeach()
