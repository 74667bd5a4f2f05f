# The text tests carry a small resource folder (an INI file read from its resource path).
velkor_embed_resources(${TEST_TARGET} ROOTS "${CMAKE_CURRENT_LIST_DIR}/resources")
