# The ping and link test dialogs and the reply wait they share.
target_sources(vantor_dialogs PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/comm_test_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icmp_number_field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icmp_test_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reply_wait.cpp)
