// Language codes keep their Windows numbers; the speech settings scripts store read back within their ranges.

void test_language_codes()
{
	const Array<LanguageCode> codes = { LanguageCode::ArabicSA, LanguageCode::ChineseCN, LanguageCode::ChineseHK,
		LanguageCode::ChineseTW, LanguageCode::EnglishAU, LanguageCode::EnglishGB, LanguageCode::EnglishUS,
		LanguageCode::FrenchFR, LanguageCode::GermanDE, LanguageCode::HindiIN, LanguageCode::ItalianIT,
		LanguageCode::Japanese, LanguageCode::Korean, LanguageCode::PortugueseBR, LanguageCode::RussianRU,
		LanguageCode::SpanishES, LanguageCode::Unspecified };
	const Array<int> values = { 1025, 2052, 3076, 1028, 3081, 2057, 1033, 1036, 1031, 1081, 1040, 1041, 1042, 1046,
		1049, 1034, 0 };
	for (uint i = 0; i < codes.size(); ++i)
	{
		Test::AssertEq(int(codes[i]), values[i]);
	}
	Test::Assert(TextToSpeech::HasLanguage(LanguageCode::Unspecified));
}

void test_settings()
{
	TextToSpeech::SetDefaultLanguage(LanguageCode::Japanese);
	Test::Assert(TextToSpeech::GetDefaultLanguage() == LanguageCode::Japanese);
	TextToSpeech::SetVolume(2.0);
	Test::AssertEq(TextToSpeech::GetVolume(), 1.0);
	TextToSpeech::SetSpeed(0.5);
	Test::AssertEq(TextToSpeech::GetSpeed(), 0.5);
	TextToSpeech::SetSpeed(5.0);
	Test::AssertEq(TextToSpeech::GetSpeed(), 2.0);
}
