// Keys and mouse buttons: the byte layout through asUint32, the byte-wise order, shared JIS/US codes, the states of
// inputs that nothing presses, and the frame's lists and wheel with no device events.

void test_a_default_input_is_all_zero()
{
	const Input none;
	Test::AssertEq(none.code(), 0);
	Test::AssertEq(none.playerIndex(), 0);
	Test::AssertEq(none.asUint32(), 0);
	Test::Assert(!none.down() && !none.pressed() && !none.up());
	Test::AssertEq(none.pressedDuration().count(), 0.0);
	Test::Assert(none.name().isEmpty());
	const Input copy(KeyA);
	Test::Assert(copy == KeyA);
}

void test_constants_carry_device_code_and_player()
{
	const Array<Input> inputs = { KeyA, KeyEnter, KeyColon_JIS, KeyUnderscore_JIS, KeyCommand, MouseL, MouseR, MouseX5 };
	const Array<uint> values = { 1 + 65 * 256, 1 + 0x0D * 256, 1 + 0xBA * 256, 1 + 0xE2 * 256, 1 + 0xD8 * 256, 2,
		2 + 256, 2 + 7 * 256 };
	for (uint i = 0; i < inputs.size(); ++i)
	{
		Test::AssertEq(inputs[i].asUint32(), values[i]);
		Test::AssertEq(inputs[i].code(), (values[i] >> 8) & 0xFF);
		Test::AssertEq(inputs[i].playerIndex(), 0);
	}
	Test::Assert(KeyA.name() == "A");
	Test::Assert(MouseL.name() == "MouseL");
}

void test_jis_and_us_names_share_their_keys()
{
	const Array<Input> jis = { KeyColon_JIS, KeySemicolon_JIS, KeyYen_JIS, KeyCaret_JIS };
	const Array<Input> us = { KeySemicolon_US, KeyEqual_US, KeyBackslash_US, KeyApostrophe_US };
	for (uint i = 0; i < jis.size(); ++i)
	{
		Test::Assert(jis[i] == us[i]);
		Test::AssertEq(jis[i].opCmp(us[i]), 0);
	}
	Test::Assert(KeyColon_JIS != KeySemicolon_JIS);
}

void test_order_is_device_then_code()
{
	// KeyZ's asUint32 is larger than MouseL's, but the keyboard sorts first.
	Test::Assert(KeyZ.asUint32() > MouseL.asUint32());
	Test::Assert(KeyZ < MouseL);
	Test::AssertEq(KeyZ.opCmp(MouseL), -1);
	Test::AssertEq(MouseL.opCmp(KeyZ), 1);
	Test::Assert(KeyA < KeyB);
	Test::Assert(MouseR > MouseL);
	Array<Input> sorted = { MouseM, KeyZ, MouseL, KeyA, Input() };
	sorted.sort();
	Test::Assert(sorted[0] == Input() && sorted[1] == KeyA && sorted[2] == KeyZ && sorted[3] == MouseL
		&& sorted[4] == MouseM);
}

void test_nothing_held_means_empty_lists_and_no_wheel()
{
	Test::Assert(System::Update());
	Array<Input>@ keys = Keyboard::GetAllInputs();
	Test::Assert(keys !is null);
	Test::AssertEq(keys.size(), 0);
	Array<Input>@ buttons = Mouse::GetAllInputs();
	Test::Assert(buttons !is null);
	Test::AssertEq(buttons.size(), 0);
	Test::AssertEq(Mouse::Wheel(), 0.0);
	Test::AssertEq(Mouse::WheelH(), 0.0);
	Test::Assert(!KeyA.down() && !KeyA.pressed() && !KeyA.up());
	Test::Assert(!MouseL.pressed());
	// SDL has no such keys or buttons: never pressed.
	Test::Assert(!KeyCommand.pressed() && !KeyLeftCommand.pressed() && !MouseX3.pressed() && !MouseX5.pressed());
}
