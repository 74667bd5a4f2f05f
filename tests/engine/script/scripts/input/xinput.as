// XInput records: a script-built record for a player, the live records of controllers that are not connected, the
// thumb directions of a record at rest, and vibration of a missing controller.

void test_a_built_record_names_its_player()
{
	const XInput_impl c(2);
	Test::AssertEq(c.playerIndex, 2);
	Test::AssertEq(c.buttonA.asUint32(), 4 + 12 * 256 + 2 * 65536);
	Test::AssertEq(c.buttonUp.code(), 0);
	Test::AssertEq(c.buttonY.code(), 15);
	Test::AssertEq(c.buttonLB.code(), 8);
	Test::AssertEq(c.buttonRB.code(), 9);
	Test::Assert(c.buttonStart == c.buttonMenu);
	Test::Assert(c.buttonBack == c.buttonView);
	Test::AssertEq(c.buttonBack.code(), 5);
	Test::AssertEq(c.leftTrigger + c.rightTrigger + c.leftThumbX + c.leftThumbY + c.rightThumbX + c.rightThumbY, 0.0);
	Test::Assert(!c.leftThumbD4().has_value());
	Test::Assert(!c.rightThumbD8().has_value());
	// A length of 0 is not below a threshold of 0: straight up.
	Test::AssertEq(c.leftThumbD4(0.0).value(), 0);
	Test::AssertEq(c.leftThumbD8(0.0).value(), 0);
	Test::Assert(c.buttonA.name() == "XInput-A");
}

void test_missing_controllers_are_never_connected()
{
	for (uint i = 0; i < 8; ++i)
	{
		Test::Assert(!XInput(i).isConnected());
		Test::Assert(!bool(XInput(i)));
		Test::Assert(!XInput(i).buttonA.pressed());
		Test::AssertEq(XInput(i).leftTrigger, 0.0);
	}
	Test::AssertEq(XInput(3).playerIndex, 3);
	const XInput_impl far(7);
	Test::Assert(!far.isConnected());
	far.setVibration(XInputVibration());
	Test::AssertEq(far.getVibration().leftMotor, 0.0);
}

void test_vibration_defaults_to_zero()
{
	const XInputVibration v;
	Test::AssertEq(v.leftMotor, 0.0);
	Test::AssertEq(v.rightMotor, 0.0);
	XInputVibration w;
	w.leftMotor = 0.5;
	w.rightMotor = 0.25;
	XInput(7).setVibration(w);
	Test::AssertEq(XInput(7).getVibration().leftMotor, 0.0);
	XInput(7).stopVibration();
	XInput(7).pauseVibration();
	XInput(7).resumeVibration();
}

void test_a_copied_record_is_a_snapshot()
{
	XInput_impl copy = XInput(1);
	Test::AssertEq(copy.playerIndex, 1);
	Test::Assert(copy.buttonX == XInput(1).buttonX);
	Test::AssertEq(copy.buttonX.playerIndex(), 1);
}
