#include "app/core/TextTable.hpp"
#include <iterator>
#include <utility>

namespace Tarnwick
{
	namespace
	{
		std::unordered_map<vlk::int32, LocalizedText> MakeTextTable()
		{
			const std::pair<vlk::int32, LocalizedText> entries[] = {
				{ -1, { U"", U"" } },
				{ 1, { U"", U"" } },
				{ 2, { U"Close page", U"ページを閉じる" } },
				{ 3, { U"Body Settings", U"機体設定" } },
				{ 4, { U"Wind Settings", U"気流設定" } },
				{ 5, { U"Controller Settings", U"操作設定" } },
				{ 6, { U"Config", U"アプリ設定" } },
				{ 7, { U"Quit", U"終了" } },
				{ 8, { U"ALT", U"高度" } },
				{ 9, { U"Wind", U"風力" } },
				{ 10, { U"Guide View", U"ガイド表示" } },
				{ 11, { U"Player", U"機体動作" } },
				{ 12, { U"Wind", U"風力(詳細)" } },
				{ 13,
					{ U"Toggle the display of the drone's movement guide.",
						U"ドローン動作のガイドカーソルを表示します。" } },
				{ 14,
					{ U"Toggle the display of detailed wind information.",
						U"詳細な風力情報のガイドカーソルを表示します。" } },
				{ 15, { U"Body Settings", U"機体設定" } },
				{ 16, { U"Force Trim", U"推力設定" } },
				{ 17, { U"Body", U"機体設定" } },
				{ 18, { U"Horizontal", U"水平" } },
				{ 19, { U"Vertical", U"垂直" } },
				{ 20, { U"Rotation", U"旋回能力" } },
				{ 22, { U"Size", U"機体サイズ" } },
				{ 23, { U"Weight", U"機体重量" } },
				{ 24, { U"Reset to Default", U"初期値に戻す" } },
				{ 25, { U"Adjust the movement forces of the drone.", U"ドローンの推力を調整します。" } },
				{ 26, { U"Adjust the drone body parameters.", U"ドローンの機体パラメータを調整します。" } },
				{ 27,
					{ U"Adjust the horizontal movement \n force of the drone.",
						U"ドローンの水平移動の推力を調整します。" } },
				{ 28,
					{ U"Adjust the vertical movement \n force of the drone.",
						U"ドローンの垂直移動の推力を調整します。" } },
				{ 29, { U"Adjust the rotational movement \n force of the drone.", U"ドローンの旋回力を調整します。" } },
				{ 30,
					{ U"Adjust the size of the drone.\nA larger size increases air resistance.",
						U"ドローンのサイズを調整します。\nサイズが大きいほど空気抵抗が増加します。" } },
				{ 31,
					{ U"Adjust the weight of the drone.\nA heavier weight increases inertia.",
						U"ドローンの重量を調整します。\n重量が重いほど慣性が増加します。" } },
				{ 32, { U"Reset all settings to their default values.", U"すべての設定を初期値に戻します。" } },
				{ 33, { U"WindSettings", U"気流設定" } },
				{ 34, { U"Long Wind", U"風A（長周期）" } },
				{ 35, { U"Short Wind", U"風B（短周期）" } },
				{ 36, { U"Micro Wind", U"風C（微振動）" } },
				{ 37, { U"Enabled", U"有効にする" } },
				{ 38, { U"Direction", U"向き" } },
				{ 39, { U"Level", U"強さ" } },
				{ 40, { U"Amount Horizontal", U"水平変動量" } },
				{ 41, { U"Amount Vertical", U"垂直変動量" } },
				{ 42, { U"Phase Time", U"変動周期" } },
				{ 43,
					{ U"Settings for long-period wind.\nAffects the overall wind direction and strength.",
						U"長周期の風の設定です。\n全体的な風向きと強さに影響します。" } },
				{ 44,
					{ U"Settings for short-period wind.\nAdds variability to the wind.",
						U"短周期の風の設定です。\n風に変動を加えます。" } },
				{ 45,
					{ U"Settings for micro wind.\nAdds small fluctuations to the wind.",
						U"微振動の風の設定です。\n風に小さな揺らぎを加えます。" } },
				{ 46,
					{ U"Select the wind mode:\nAuto: Variable wind. Wind changes over time.\nFix: Wind remains "
					  U"constant.",
						U"風のモードを選択します。\n変動気流: 風が時間とともに変化します。\n固定気流: "
						U"風が一定に保たれます。" } },
				{ 47, { U"Enable or disable this wind component.", U"この風成分を有効または無効にします。" } },
				{ 48, { U"Set the direction of the wind in degrees.", U"風の向きを度数で設定します。" } },
				{ 49, { U"Set the base strength of the wind.", U"風の強さを設定します。" } },
				{ 50, { U"Set the horizontal variation amount of the wind.", U"風の水平変動量を設定します。" } },
				{ 51, { U"Set the vertical variation amount of the wind.", U"風の垂直変動量を設定します。" } },
				{ 52,
					{ U"Set the phase time for wind variation in seconds.\nShorter times result in quicker changes.",
						U"風の変動の位相時間を秒で設定します。\n短いほど変化が速くなります。" } },
				{ 53, { U"Controller Settings", U"操作設定" } },
				{ 54,
					{ U"Select the drone control mode:\nMode1: (Left stick for forward/backward, Right stick for "
					  U"up/down)\nMode2: (Left stick for up/down, Right stick for forward/backward)",
						U"ドローンの操作モードを選択します。\nモード1: "
						U"（左スティックで前進/右スティックで上昇）\nモード2: "
						U"（左スティックで上昇/右スティックで前進）" } },
				{ 55, { U"Config", U"アプリ設定" } },
				{ 56, { U"WindowSize", U"画面サイズ" } },
				{ 57, { U"Language", U"言語設定" } },
				{ 58, { U"Sound", U"サウンド設定" } },
				{ 59, { U"Body SE Volume", U"機体SE" } },
				{ 60, { U"Wind SE Volume", U"気流SE" } },
				{ 61, { U"System SE Volume", U"システムSE" } },
				{ 62, { U"Adjust the screen size.", U"画面サイズを調整します。" } },
				{ 63, { U"Select the application language.", U"アプリケーションの言語を選択します。" } },
				{ 64, { U"Adjust sound effect volumes.", U"効果音の音量を調整します。" } },
				{ 65, { U"Adjust the volume of drone-body sound effects.", U"ドローン機体の音量を調整します。" } },
				{ 66, { U"Adjust the volume of wind sound effects.", U"気流の音量を調整します。" } },
				{ 67, { U"Adjust the volume of system sound effects.", U"システム効果音の音量を調整します。" } },
				{ 68, { U"Drone controll mode changed to 'Mode1'", U"操作モード1に変更しました。" } },
				{ 69, { U"Drone controll mode changed to 'Mode2'", U"操作モード2に変更しました。" } },
				{ 70,
					{ U"(warning) You are trying to leave the field. Returning to the starting position in {} seconds.",
						U"(警告) フィールドの外に出ようとしています。あと{}秒で開始位置に戻ります。" } },
				{ 71, { U"Returning to the starting position.", U"スタート地点に戻りました。" } },
				{ 72, { U"Key Operation Guide:", U"キー操作説明:" } },
				{ 73, { U"[TAB]: Show/Hide Controller Guide", U"[TAB]: ゲームパッド操作ガイド" } },
				{ 74, { U"[C]: Change Drone Controll Mode", U"[C]: ドローン操作モード変更" } },
				{ 75, { U"[R]: Reset to Start Position", U"[R]: 開始位置に戻る" } },
				{ 76, { U"[M]: Hide/Show Menu", U"[M]: メニューを隠す" } },
				{ 77, { U"[: Camera Zoom In", U"[: カメラズームイン" } },
				{ 78, { U"]: Camera Zoom Out", U"]: カメラズームアウト" } },
			};
			return { std::begin(entries), std::end(entries) };
		}
	}

	LocalizedText::LocalizedText(vlk::String english, vlk::String japanese)
	{
		texts.emplace(Language::English, std::move(english));
		texts.emplace(Language::Japanese, std::move(japanese));
	}

	const std::unordered_map<vlk::int32, LocalizedText> TextTable = MakeTextTable();

	const vlk::String& GetText(const Language& language, const vlk::int32 key)
	{
		static const vlk::String empty;
		const auto entry = TextTable.find(key);
		if (entry == TextTable.end())
		{
			return empty;
		}
		const auto text = entry->second.texts.find(language);
		if (text == entry->second.texts.end())
		{
			return empty;
		}
		return text->second;
	}
}
