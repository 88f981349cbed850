# The set address dialog over the real network runtime, with the PC's real
# adapters and an emulated device that takes the new address.
add_executable(test_e2e_address_dialogs set_ip_dialog_lab_test.cpp)
vantor_warnings(test_e2e_address_dialogs)
target_include_directories(test_e2e_address_dialogs PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(test_e2e_address_dialogs PRIVATE
  vantor_dialogs vantor_net vantor_lab vantor_widget_gtest_main Qt6::Test GTest::gtest)
target_compile_definitions(test_e2e_address_dialogs PRIVATE VANTOR_SIM_PATH="$<TARGET_FILE:vantor-sim>")
add_dependencies(test_e2e_address_dialogs vantor-sim)

vantor_lab_test(NAME e2e_set_ip_dialog
  COMMAND test_e2e_address_dialogs DEVICES 1 PC_DHCP LABELS e2e dialogs)
