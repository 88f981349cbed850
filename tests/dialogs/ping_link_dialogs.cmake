# The ping and link test dialogs and the ping dialog's number fields.
target_sources(test_dialogs PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/icmp_number_field_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/link_dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ping_dialog_test.cpp)
