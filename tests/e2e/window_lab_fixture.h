// SPDX-License-Identifier: Apache-2.0
// The base of the lab tests that drive windows: every message box is answered
// OK and recorded (a case that wants another answer says so), and the seam is
// reset when the case ends, so no case sees another's boxes.
#pragma once

#include "runtime_fixture.h"
#include "ui/message_box.h"

namespace vantor::e2e {

class WindowLabTest : public LabTest {
protected:
    using Box = ui::MessageBox;
    using LabTest::LabTest;

    void SetUp() override
    {
        LabTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Box::AnswerEveryBoxWith(Box::Answer::Ok);
    }
    void TearDown() override { Box::ResetSeam(); }
};

}  // namespace vantor::e2e
