/*
 * Shows a modal message box drawn with the engine's own 2D calls inside the running scene. A stack
 * object saves the termination triggers and background, replaces them and the 2D drawing state,
 * and puts everything back when it goes out of scope. Its run loop draws the panel, text and
 * button, then calls System::Update itself, so the application's own loop stands still until the
 * box returns.
 */
#include "engine/core/engine/InWindowMessageBox.hpp"

#include <array>

#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Color.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/render/2d/ScopedColor2D.hpp"
#include "engine/render/2d/ScopedRenderStates2D.hpp"
#include "engine/render/2d/ScopedRenderTarget2D.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/render/texture/RenderTexture.hpp"

namespace vlk::detail
{
	namespace
	{
		const ColorF PanelColor{ 0.96, 0.96, 0.96, 1.0 };

		const ColorF HoverColor{ 1.0, 1.0, 1.0, 1.0 };

		const ColorF InkColor{ 0.11, 0.11, 0.11, 1.0 };

		constexpr double TextSize = 14.0;

		struct BoxButton
		{
			StringView label;

			MessageBoxResult result;

			RectF rect;
		};

		/// The box's drawing state and the engine settings it changes, restored when it ends (also by an exception).
		class InWindowMessageBox
		{
		public:
			InWindowMessageBox()
				: m_transformer{ Mat3x2::Identity(), Mat3x2::Identity(), Transformer2D::Target::SetLocal },
				  m_states{ BlendState::FromValue(0x220e262fu), RasterizerState::FromBits(7),
					  SamplerState::FromPreset(7) },
				  m_target{ none },
				  m_colorAdd{ 0.0, 0.0 },
				  m_colorMul{ 1.0, 1.0 },
				  m_triggers{ System::GetTerminationTriggers() },
				  m_background{ Scene::GetBackground() },
				  m_font{ SimpleGUI::GetFont() }
			{
				// The old triggers and background were saved in the initialiser list, before these
				// calls overwrite them. While the box is up, closing the window is the only user
				// action that ends the program.
				System::SetTerminationTriggers(UserAction::CloseButtonClicked);
				Scene::SetBackground(InkColor);
				// The layout is computed once, so a scene resized while the box is open does not
				// recentre it. In a 1920x1080 scene the box starts at (780, 420), the text area at
				// (800, 440) and the button at (900, 600).
				const Point scene = Scene::Size();
				const double x = (scene.x - 360) / 2;
				const double y = (scene.y - 240) / 2;
				m_box = RectF{ x, y, 360, 240 };
				m_textArea = RectF{ x + 20, y + 20, 320, 140 };
				m_button = RectF{ x + 120, y + 180, 120, 40 };
			}

			InWindowMessageBox(const InWindowMessageBox&) = delete;
			InWindowMessageBox& operator=(const InWindowMessageBox&) = delete;

			// The scoped members restore the drawing state after this body, in reverse order of
			// declaration.
			~InWindowMessageBox()
			{
				System::SetTerminationTriggers(m_triggers);
				Scene::SetBackground(m_background);
			}

			/// Frames until the button is clicked or the loop ends.
			[[nodiscard]] MessageBoxResult run(const StringView text)
			{
				const MessageBoxResult result = MessageBoxResult::OK;
				// Finishes the caller's current frame first, so that the box starts drawing in a
				// new one; if the program is ending, nothing is drawn.
				if (!System::Update())
				{
					return result;
				}
				const DrawableText body = m_font(String{ text });
				const DrawableText label = m_font(String{ U"OK" });
				while (true)
				{
					m_box.draw(PanelColor);
					m_box.stretched(-5).drawFrame(1, 0, InkColor);
					body.draw(TextSize, m_textArea, InkColor);

					const bool over = m_button.mouseOver();
					m_button.draw(over ? HoverColor : PanelColor);
					m_button.drawFrame(0, 1, InkColor);
					label.drawAt(Vec2{ m_button.centerX(), m_button.centerY() - 1 }, InkColor);
					if (over)
					{
						Cursor::RequestStyle(CursorStyle::Hand);
						if (MouseL.down())
						{
							// Leaves in mid-frame, with the box already drawn and no further
							// System::Update; the caller's next update ends this frame.
							return result;
						}
					}
					if (!System::Update())
					{
						return result;
					}
				}
			}

		private:
			Transformer2D m_transformer;

			ScopedRenderStates2D m_states;

			ScopedRenderTarget2D m_target;

			ScopedColorAdd2D m_colorAdd;

			ScopedColorMul2D m_colorMul;

			uint32 m_triggers;

			ColorF m_background;

			RectF m_box;

			RectF m_textArea;

			RectF m_button;

			/// The simple GUI's font, which the application has had since start-up.
			const Font& m_font;
		};
	}

	MessageBoxResult RunInWindowMessageBoxOK(const StringView, const StringView text)
	{
		// Being a local, the box restores the settings whether run returns or throws.
		InWindowMessageBox box;
		return box.run(text);
	}
}
