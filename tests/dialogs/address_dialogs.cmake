# The set address dialog, its password prompt and the adapter list behind it.
target_sources(test_dialogs PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/adapter_entries_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/password_dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/secret_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/set_ip_dialog_test.cpp)
