// TextEditState and the widgets' edge cases, headless (nothing is clicked; the widgets still draw and report).

void test_text_edit_state_from_text_puts_the_cursor_at_the_end()
{
	TextEditState state("abc");
	Test::AssertEq(state.cursorPos, 3);
	Test::Assert(state.text == "abc");
	Test::Assert(!state.active);
	Test::Assert(!state.textChanged);
	Test::Assert(!state.tabKey);
	Test::Assert(!state.enterKey);
}

void test_clear_keeps_active()
{
	TextEditState state("abc");
	state.active = true;
	state.enterKey = true;
	state.clear();
	Test::Assert(state.text == "");
	Test::AssertEq(state.cursorPos, 0);
	Test::Assert(state.active);
	Test::Assert(state.enterKey);
}

void test_a_copy_is_separate()
{
	TextEditState a("abc");
	TextEditState b(a);
	b.text += "d";
	Test::Assert(a.text == "abc");
	Test::Assert(b.text == "abcd");
	Test::AssertEq(b.cursorPos, 3);
}

void test_update_text_without_typing_keeps_the_text()
{
	String text = "abc";
	Test::AssertEq(TextInput::UpdateText(text, 1), 1);
	TextInput::UpdateText(text, TextInputMode::DenyControl);
	Test::Assert(text == "abc");
	Test::Assert(TextInput::GetRawInput() == "");
	Test::Assert(TextInput::GetEditingText() == "");
}

void test_radio_buttons_with_no_options_are_false()
{
	const Array<String> none_;
	size_t index = 0;
	Test::Assert(!SimpleGUI::RadioButtons(index, none_, Scene::CenterF()));
	Test::Assert(!SimpleGUI::HorizontalRadioButtons(index, none_, Scene::CenterF(), 100));
	Test::AssertEq(index, 0);
}

void test_text_box_with_limit_zero_accepts_nothing()
{
	TextEditState state;
	Test::Assert(!SimpleGUI::TextBox(state, Scene::CenterF(), 200, 0));
	Test::Assert(state.text == "");
}

void test_widgets_without_input_report_no_change()
{
	const Vec2 pos = Scene::CenterF();
	double value = 0.5;
	bool checked = false;
	Test::Assert(!SimpleGUI::Button("b", pos));
	Test::Assert(!SimpleGUI::Button("b", pos, 150));
	Test::Assert(!SimpleGUI::Slider(value, pos));
	Test::Assert(!SimpleGUI::Slider("s", value, 0, 1, pos));
	Test::Assert(!SimpleGUI::VerticalSlider(value, pos));
	Test::Assert(!SimpleGUI::CheckBox(checked, "c", pos));
	Test::AssertEq(value, 0.5);
	Test::Assert(!checked);
	SimpleGUI::Headline("h", pos);
	SimpleGUI::Headline("h", pos, 300);
}

void test_headline_region_width()
{
	const Vec2 pos = Scene::CenterF();
	Test::AssertText(SimpleGUI::HeadlineRegion("h", pos, 300), Test::Format(SimpleGUI::HeadlineRegion("h", pos, 300)));
	Test::Assert(Test::Format(SimpleGUI::HeadlineRegion("h", pos, 300)) != Test::Format(SimpleGUI::HeadlineRegion("h", pos, 301)));
}
