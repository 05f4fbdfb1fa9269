# The check of the game's folder order (cmake/GameOrder.cmake), run as the build runs it over small
# trees of three folders (core, player, story, bottom first), each with a README that lists them.
# cmake -DGLOAM_SOURCE_DIR=... -DGLOAM_WORK_DIR=... -P GameOrder_test.cmake; it fails naming every
# case whose verdict or message is not the expected one.
cmake_minimum_required(VERSION 3.25)

set(check ${GLOAM_SOURCE_DIR}/cmake/GameOrder.cmake)
set(order "# Folders\n\n1. `core/`: the bottom.\n2. `player/`: stands on core.\n3. `story/`: the top.\n")
set(failures "")

# A fresh tree for the case: the README (ORDER unless the case gives its own) and FILE CONTENT pairs.
function(game_tree name readme)
  set(root ${GLOAM_WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/README.md "${readme}")
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path content)
    file(WRITE ${root}/${path} "${content}")
  endwhile()
endfunction()

# Runs the check over the case's tree: VERDICT "passes" or "fails", and each of the TEXTS must
# appear in what it prints.
function(expect name verdict)
  execute_process(COMMAND ${CMAKE_COMMAND} -DGLOAM_GAME_ROOT=${GLOAM_WORK_DIR}/${name} -P ${check}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # Long messages are wrapped; the file lines are not, but the words around them may be.
  string(REGEX REPLACE "[ \n]+" " " flat "${out}")
  set(problems "")
  if(verdict STREQUAL "passes" AND NOT result EQUAL 0)
    list(APPEND problems "refused a tree it should accept")
  elseif(verdict STREQUAL "fails" AND result EQUAL 0)
    list(APPEND problems "accepted a tree it should refuse")
  endif()
  foreach(text IN LISTS ARGN)
    string(REGEX REPLACE "[ \n]+" " " text "${text}")
    string(FIND "${flat}" "${text}" at)
    if(at EQUAL -1)
      list(APPEND problems "does not say \"${text}\"")
    endif()
  endforeach()
  if(problems)
    list(JOIN problems "; " said)
    set(failures "${failures}\n${name}: ${said}\n--- its output:\n${out}" PARENT_SCOPE)
  endif()
endfunction()

set(core_h "#pragma once\n")
set(includes_core "#include \"game/core/Settings.h\"\n#include \"runtime/core/log.h\"\n")

game_tree(downward "${order}"
  core/Settings.h "${core_h}"
  player/Player.h "#pragma once\n${includes_core}"
  player/Player.cpp "#include \"game/player/Player.h\"\n\n${includes_core}"
  story/Stages.cpp "#include <game/player/Player.h>\n#  include \"game/story/Stages.h\"\n")
expect(downward passes)

game_tree(source_reaches_up "${order}"
  core/Settings.h "${core_h}"
  core/Settings.cpp "#include \"game/core/Settings.h\"\n\n#include \"game/player/Player.h\"\n"
  player/Player.h "#pragma once\n")
expect(source_reaches_up fails
  "${GLOAM_WORK_DIR}/source_reaches_up/core/Settings.cpp:3: #include \"game/player/Player.h\" reaches up from core/ to player/"
  "bottom first: core, player, story")

game_tree(header_reaches_up "${order}"
  core/Settings.h "${core_h}"
  player/Player.h "#pragma once\n// Holds the director.\n#include <game/story/Stages.h>\n"
  story/Stages.h "#pragma once\n")
expect(header_reaches_up fails
  "${GLOAM_WORK_DIR}/header_reaches_up/player/Player.h:3: #include <game/story/Stages.h> reaches up from player/ to story/")

game_tree(every_fault_named "${order}"
  core/Settings.cpp "#include \"game/story/Management.h\"\n"
  player/Player.cpp "#include \"game/core/Settings.h\"\n#include \"game/story/Stages.h\"\n")
expect(every_fault_named fails
  "core/Settings.cpp:1: #include \"game/story/Management.h\" reaches up from core/ to story/"
  "player/Player.cpp:2: #include \"game/story/Stages.h\" reaches up from player/ to story/")

game_tree(relative_path "${order}"
  core/Settings.cpp "#include \"Settings.h\"\n#include \"../story/Stages.h\"\n"
  core/Settings.h "${core_h}")
expect(relative_path fails
  "relative_path/core/Settings.cpp:2: #include \"../story/Stages.h\" goes around the order by a relative path")

game_tree(folder_out_of_order "${order}"
  core/Settings.h "${core_h}"
  extras/Gadget.cpp "#include \"game/core/Settings.h\"\n")
expect(folder_out_of_order fails "folder_out_of_order/extras/ is not in the order")

game_tree(include_out_of_order "${order}"
  player/Player.cpp "#include \"game/extras/Gadget.h\"\n")
expect(include_out_of_order fails
  "include_out_of_order/player/Player.cpp:1: #include \"game/extras/Gadget.h\" reaches into extras/, which is not in the order")

game_tree(no_order "# Folders\n\nNo list here.\n"
  core/Settings.h "${core_h}")
expect(no_order fails "no_order/README.md gives no order of the game's folders")

game_tree(listed_twice "${order}4. `core/`: again.\n"
  core/Settings.h "${core_h}")
expect(listed_twice fails "the folder core/ is listed twice")

if(failures)
  message(FATAL_ERROR "The order check of the game's folders went wrong:${failures}")
endif()
