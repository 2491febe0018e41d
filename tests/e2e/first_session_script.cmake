# The README's first-session script must still take a new player from level 1 to the
# use-hint guide on level 3.
include("${SRC}/tests/e2e/support/DocScript.cmake")
run_doc_script(first-session-script.txt "" --seed 7)
string(JSON passed GET "${state}" prefs ints PassedLevelCount)
string(JSON colored GET "${state}" prefs ints HasColoredProfile)
string(JSON level GET "${state}" game currentLevel)
if(NOT passed EQUAL 2 OR NOT colored EQUAL 1 OR NOT level EQUAL 3)
  message(FATAL_ERROR "expected levels 1 and 2 passed, a painted picture and level 3 open; got passed ${passed}, "
                      "painted ${colored}, level ${level}")
endif()
# The gift of level 1 brought picture 1, and the player wears it.
string(JSON picture GET "${state}" prefs ints ProfilePictureIndex)
if(NOT picture EQUAL 1)
  message(FATAL_ERROR "expected the gift's picture 1 to be worn, got ${picture}")
endif()
string(FIND "${state}" "{\"path\":\"GameView/UseHintOnboarding/Card/Text\"," at)
if(at EQUAL -1)
  message(FATAL_ERROR "level 3 does not show the use-hint guide")
endif()
