# The set address dialog and the password prompt that guards it.
target_sources(vantor_dialogs PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/adapter_entries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/password_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/secret_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/set_ip_dlg.cpp)
