/*
 * Builds the table of on-screen wordings in English and Japanese and looks one up by key and
 * language. MakeTextTable lists the rows, each row's LocalizedText turns its two strings into a
 * small map keyed by language, and the result initialises the constant TextTable at start-up.
 * GetText then does two finds, first the key and then the language, and hands back a reference
 * into the table, or to one shared empty string if either find fails.
 */
#include "app/core/TextTable.hpp"
#include <iterator>
#include <utility>

namespace Tarnwick
{
	namespace
	{
		// Gathers the rows in a local array and builds the map from it. Lookups go by key, so the
		// order of the rows has no effect; it follows the enum only to make a gap easy to spot.
		std::unordered_map<TextId, LocalizedText> MakeTextTable()
		{
			using enum TextId;
			// A TextId without a row still compiles, and GetText answers it with the empty text,
			// so a new key needs its row here. Wordings are kept as written: the \n breaks are
			// placed separately for each language, and the {} in LeavingFieldWarning is still
			// there in what GetText returns, so both wordings must keep it as the place for the
			// seconds.
			const std::pair<TextId, LocalizedText> entries[] = {
				{ NoText, { U"", U"" } },
				{ EmptyMessage, { U"", U"" } },
				{ ClosePage, { U"Close page", U"ページを閉じる" } },
				{ MenuBodySettings, { U"Body Settings", U"機体設定" } },
				{ MenuWindSettings, { U"Wind Settings", U"気流設定" } },
				{ MenuControllerSettings, { U"Controller Settings", U"操作設定" } },
				{ MenuConfig, { U"Config", U"アプリ設定" } },
				{ MenuQuit, { U"Quit", U"終了" } },
				{ AltitudeLabel, { U"ALT", U"高度" } },
				{ WindMeterTitle, { U"Wind", U"風力" } },
				{ GuideViewLabel, { U"Guide View", U"ガイド表示" } },
				{ PlayerGuideLabel, { U"Player", U"機体動作" } },
				{ WindGuideLabel, { U"Wind", U"風力(詳細)" } },
				{ PlayerGuideHelp,
					{ U"Toggle the display of the drone's movement guide.",
						U"ドローン動作のガイドカーソルを表示します。" } },
				{ WindGuideHelp,
					{ U"Toggle the display of detailed wind information.",
						U"詳細な風力情報のガイドカーソルを表示します。" } },
				{ BodySettingsTitle, { U"Body Settings", U"機体設定" } },
				{ ForceTrimSection, { U"Force Trim", U"推力設定" } },
				{ BodySection, { U"Body", U"機体設定" } },
				{ HorizontalForce, { U"Horizontal", U"水平" } },
				{ VerticalForce, { U"Vertical", U"垂直" } },
				{ RotationForce, { U"Rotation", U"旋回能力" } },
				{ BodySize, { U"Size", U"機体サイズ" } },
				{ BodyWeight, { U"Weight", U"機体重量" } },
				{ ResetToDefault, { U"Reset to Default", U"初期値に戻す" } },
				{ ForceTrimHelp, { U"Adjust the movement forces of the drone.", U"ドローンの推力を調整します。" } },
				{ BodySectionHelp,
					{ U"Adjust the drone body parameters.", U"ドローンの機体パラメータを調整します。" } },
				{ HorizontalForceHelp,
					{ U"Adjust the horizontal movement \n force of the drone.",
						U"ドローンの水平移動の推力を調整します。" } },
				{ VerticalForceHelp,
					{ U"Adjust the vertical movement \n force of the drone.",
						U"ドローンの垂直移動の推力を調整します。" } },
				{ RotationForceHelp,
					{ U"Adjust the rotational movement \n force of the drone.", U"ドローンの旋回力を調整します。" } },
				{ BodySizeHelp,
					{ U"Adjust the size of the drone.\nA larger size increases air resistance.",
						U"ドローンのサイズを調整します。\nサイズが大きいほど空気抵抗が増加します。" } },
				{ BodyWeightHelp,
					{ U"Adjust the weight of the drone.\nA heavier weight increases inertia.",
						U"ドローンの重量を調整します。\n重量が重いほど慣性が増加します。" } },
				{ ResetToDefaultHelp,
					{ U"Reset all settings to their default values.", U"すべての設定を初期値に戻します。" } },
				{ WindSettingsTitle, { U"WindSettings", U"気流設定" } },
				{ LongWind, { U"Long Wind", U"風A（長周期）" } },
				{ ShortWind, { U"Short Wind", U"風B（短周期）" } },
				{ MicroWind, { U"Micro Wind", U"風C（微振動）" } },
				{ WindEnabled, { U"Enabled", U"有効にする" } },
				{ WindDirection, { U"Direction", U"向き" } },
				{ WindLevel, { U"Level", U"強さ" } },
				{ WindAmountHorizontal, { U"Amount Horizontal", U"水平変動量" } },
				{ WindAmountVertical, { U"Amount Vertical", U"垂直変動量" } },
				{ WindPhaseTime, { U"Phase Time", U"変動周期" } },
				{ LongWindHelp,
					{ U"Settings for long-period wind.\nAffects the overall wind direction and strength.",
						U"長周期の風の設定です。\n全体的な風向きと強さに影響します。" } },
				{ ShortWindHelp,
					{ U"Settings for short-period wind.\nAdds variability to the wind.",
						U"短周期の風の設定です。\n風に変動を加えます。" } },
				{ MicroWindHelp,
					{ U"Settings for micro wind.\nAdds small fluctuations to the wind.",
						U"微振動の風の設定です。\n風に小さな揺らぎを加えます。" } },
				{ WindModeHelp,
					{ U"Select the wind mode:\nAuto: Variable wind. Wind changes over time.\nFix: Wind remains "
					  U"constant.",
						U"風のモードを選択します。\n変動気流: 風が時間とともに変化します。\n固定気流: "
						U"風が一定に保たれます。" } },
				{ WindEnabledHelp,
					{ U"Enable or disable this wind component.", U"この風成分を有効または無効にします。" } },
				{ WindDirectionHelp,
					{ U"Set the direction of the wind in degrees.", U"風の向きを度数で設定します。" } },
				{ WindLevelHelp, { U"Set the base strength of the wind.", U"風の強さを設定します。" } },
				{ WindAmountHorizontalHelp,
					{ U"Set the horizontal variation amount of the wind.", U"風の水平変動量を設定します。" } },
				{ WindAmountVerticalHelp,
					{ U"Set the vertical variation amount of the wind.", U"風の垂直変動量を設定します。" } },
				{ WindPhaseTimeHelp,
					{ U"Set the phase time for wind variation in seconds.\nShorter times result in quicker changes.",
						U"風の変動の位相時間を秒で設定します。\n短いほど変化が速くなります。" } },
				{ ControllerSettingsTitle, { U"Controller Settings", U"操作設定" } },
				{ ControlModeHelp,
					{ U"Select the drone control mode:\nMode1: (Left stick for forward/backward, Right stick for "
					  U"up/down)\nMode2: (Left stick for up/down, Right stick for forward/backward)",
						U"ドローンの操作モードを選択します。\nモード1: "
						U"（左スティックで前進/右スティックで上昇）\nモード2: "
						U"（左スティックで上昇/右スティックで前進）" } },
				{ ConfigTitle, { U"Config", U"アプリ設定" } },
				{ WindowSizeSection, { U"WindowSize", U"画面サイズ" } },
				{ LanguageSection, { U"Language", U"言語設定" } },
				{ SoundSection, { U"Sound", U"サウンド設定" } },
				{ BodyVolume, { U"Body SE Volume", U"機体SE" } },
				{ WindVolume, { U"Wind SE Volume", U"気流SE" } },
				{ SystemVolume, { U"System SE Volume", U"システムSE" } },
				{ WindowSizeHelp, { U"Adjust the screen size.", U"画面サイズを調整します。" } },
				{ LanguageHelp, { U"Select the application language.", U"アプリケーションの言語を選択します。" } },
				{ SoundHelp, { U"Adjust sound effect volumes.", U"効果音の音量を調整します。" } },
				{ BodyVolumeHelp,
					{ U"Adjust the volume of drone-body sound effects.", U"ドローン機体の音量を調整します。" } },
				{ WindVolumeHelp, { U"Adjust the volume of wind sound effects.", U"気流の音量を調整します。" } },
				{ SystemVolumeHelp,
					{ U"Adjust the volume of system sound effects.", U"システム効果音の音量を調整します。" } },
				{ ControlModeChangedTo1,
					{ U"Drone controll mode changed to 'Mode1'", U"操作モード1に変更しました。" } },
				{ ControlModeChangedTo2,
					{ U"Drone controll mode changed to 'Mode2'", U"操作モード2に変更しました。" } },
				{ LeavingFieldWarning,
					{ U"(warning) You are trying to leave the field. Returning to the starting position in {} seconds.",
						U"(警告) フィールドの外に出ようとしています。あと{}秒で開始位置に戻ります。" } },
				{ ReturnedToStart, { U"Returning to the starting position.", U"スタート地点に戻りました。" } },
				{ KeyGuideHeading, { U"Key Operation Guide:", U"キー操作説明:" } },
				{ KeyGuideControllerGuide, { U"[TAB]: Show/Hide Controller Guide", U"[TAB]: ゲームパッド操作ガイド" } },
				{ KeyGuideControlMode, { U"[C]: Change Drone Controll Mode", U"[C]: ドローン操作モード変更" } },
				{ KeyGuideResetPosition, { U"[R]: Reset to Start Position", U"[R]: 開始位置に戻る" } },
				{ KeyGuideMenu, { U"[M]: Hide/Show Menu", U"[M]: メニューを隠す" } },
				{ KeyGuideZoomIn, { U"[: Camera Zoom In", U"[: カメラズームイン" } },
				{ KeyGuideZoomOut, { U"]: Camera Zoom Out", U"]: カメラズームアウト" } },
			};
			// The rows are copied, since the array is const. A key listed twice would raise no
			// error: the map keeps one of the rows and drops the other.
			return { std::begin(entries), std::end(entries) };
		}
	}

	// Both parameters have the same type, so swapped arguments would compile and show the wrong
	// language; the rows above give English first.
	LocalizedText::LocalizedText(vlk::String english, vlk::String japanese)
	{
		// A further language needs its own parameter and emplace here; without them GetText finds
		// no entry for it and returns the empty text.
		texts.emplace(Language::English, std::move(english));
		texts.emplace(Language::Japanese, std::move(japanese));
	}

	// C++ does not fix the order in which different source files initialise their globals, so
	// another file's global initialiser must not call GetText: the table may not be built yet.
	const std::unordered_map<TextId, LocalizedText> TextTable = MakeTextTable();

	// For Japanese and MenuQuit, the first find reaches the row of key 7 and the second its 終了. It
	// uses find because operator[] may insert and so does not exist on a const map, while at()
	// would throw for an absent key.
	const vlk::String& GetText(const Language& language, const TextId key)
	{
		// Static, so that the reference returned on a miss outlives the call; both kinds of miss
		// share it.
		static const vlk::String empty;
		const auto entry = TextTable.find(key);
		if (entry == TextTable.end())
		{
			return empty;
		}
		const auto text = entry->second.texts.find(language);
		// Reached when the key has a row but its LocalizedText stored nothing under this language.
		if (text == entry->second.texts.end())
		{
			return empty;
		}
		return text->second;
	}
}
