#pragma once
#include <unordered_map>
#include "app/core/Language.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick
{
	/// The keys of the text table, named after what each text labels or explains. 21 was never used.
	enum class TextId : vlk::int32
	{
		NoText = -1,
		EmptyMessage = 1,
		ClosePage = 2,
		MenuBodySettings = 3,
		MenuWindSettings = 4,
		MenuControllerSettings = 5,
		MenuConfig = 6,
		MenuQuit = 7,
		AltitudeLabel = 8,
		WindMeterTitle = 9,
		GuideViewLabel = 10,
		PlayerGuideLabel = 11,
		WindGuideLabel = 12,
		PlayerGuideHelp = 13,
		WindGuideHelp = 14,
		BodySettingsTitle = 15,
		ForceTrimSection = 16,
		BodySection = 17,
		HorizontalForce = 18,
		VerticalForce = 19,
		RotationForce = 20,
		BodySize = 22,
		BodyWeight = 23,
		ResetToDefault = 24,
		ForceTrimHelp = 25,
		BodySectionHelp = 26,
		HorizontalForceHelp = 27,
		VerticalForceHelp = 28,
		RotationForceHelp = 29,
		BodySizeHelp = 30,
		BodyWeightHelp = 31,
		ResetToDefaultHelp = 32,
		WindSettingsTitle = 33,
		LongWind = 34,
		ShortWind = 35,
		MicroWind = 36,
		WindEnabled = 37,
		WindDirection = 38,
		WindLevel = 39,
		WindAmountHorizontal = 40,
		WindAmountVertical = 41,
		WindPhaseTime = 42,
		LongWindHelp = 43,
		ShortWindHelp = 44,
		MicroWindHelp = 45,
		WindModeHelp = 46,
		WindEnabledHelp = 47,
		WindDirectionHelp = 48,
		WindLevelHelp = 49,
		WindAmountHorizontalHelp = 50,
		WindAmountVerticalHelp = 51,
		WindPhaseTimeHelp = 52,
		ControllerSettingsTitle = 53,
		ControlModeHelp = 54,
		ConfigTitle = 55,
		WindowSizeSection = 56,
		LanguageSection = 57,
		SoundSection = 58,
		BodyVolume = 59,
		WindVolume = 60,
		SystemVolume = 61,
		WindowSizeHelp = 62,
		LanguageHelp = 63,
		SoundHelp = 64,
		BodyVolumeHelp = 65,
		WindVolumeHelp = 66,
		SystemVolumeHelp = 67,
		ControlModeChangedTo1 = 68,
		ControlModeChangedTo2 = 69,
		LeavingFieldWarning = 70,
		ReturnedToStart = 71,
		KeyGuideHeading = 72,
		KeyGuideControllerGuide = 73,
		KeyGuideControlMode = 74,
		KeyGuideResetPosition = 75,
		KeyGuideMenu = 76,
		KeyGuideZoomIn = 77,
		KeyGuideZoomOut = 78,
	};

	/// One entry of the text table: the English and the Japanese wording.
	struct LocalizedText
	{
		LocalizedText(vlk::String english, vlk::String japanese);

		std::unordered_map<Language, vlk::String> texts;
	};

	/// Every text the application shows, by key. Built during static initialisation and never changed.
	extern const std::unordered_map<TextId, LocalizedText> TextTable;

	/// The text of `key` in `language`; an absent key or language gives one empty text. The reference stays
	/// valid until exit.
	[[nodiscard]] const vlk::String& GetText(const Language& language, TextId key);
}
