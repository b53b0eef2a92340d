# The database file format and atomic file writes of libqnBase.
target_sources(qnBase PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/qnArchive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/qnArchiveErrors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/qnArchiveObjects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/qnArchiveProps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/qnAtomicWrite.cpp)
