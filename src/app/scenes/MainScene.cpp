// The flight scene. Its first update builds the drone, its shadow and the UI; every update then steps in a fixed
// order: the title, the watch on the field's edge, the keys and the panels, and (once the title is done and no menu
// page pauses the flight) the restart countdown, the wind, then the drone, which reads this frame's wind; the camera
// comes last (not while paused), on the drone's new place. Drawing is the world under the camera (field, shadow,
// drone, guide), then the screen's overlays.
#include "app/scenes/MainScene.hpp"
#include "app/scenes/MainScenePreload.hpp"
#include <cmath>
#include "app/core/SoundEffectManager.hpp"
#include "app/sim/DroneInput.hpp"
#include "app/core/WindowManager.hpp"
#include "app/sim/Player.hpp"
#include "app/ui/Information.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/text/Format.hpp"

namespace Tarnwick
{
	namespace
	{
		/// A plain request of the system group: default level, speed and pan, no delay.
		void PlaySystemSound(const SoundEffectId id)
		{
			SoundEffectInstance request;
			request.id = id;
			SoundEffectManager::GetInstance().Play(request);
		}
	}

	MainScene::MainScene(const InitData& init)
		: AppScene{ init },
		  context{ this, nullptr }
	{
		TutorialMenu::RegisterTextures();
	}

	MainScene::~MainScene()
	{
		// The window manager outlives the scene.
		if (initialized)
		{
			WindowManager::GetInstance().onClientSizeChanged = [](const vlk::Rect&) {};
		}
	}

	template <class Step>
	void MainScene::forEachComponent(Step&& step) const
	{
		if (context.ui)
		{
			for (auto& [name, component] : context.ui->components)
			{
				step(*component);
			}
		}
	}

	void MainScene::postInformation(const vlk::String& id, const TextId textKey, const vlk::int32 intArgument) const
	{
		if (!context.ui)
		{
			return;
		}
		InformationMessage message;
		message.textKey = textKey;
		message.intArgument = intArgument;
		context.ui->ShowInformation(message, id);
	}

	void MainScene::Initialize()
	{
		player = std::make_shared<Player>(wind, camera.camera);
		player->sprite.LoadPlayerSprites(U"Hovrix/image/unit/player/");
		player->sprite.animating = true;
		player->sprite.followInput = true;
		player->sprite.frameScale = 0.1;

		// The shadow's sets take the frame scale set above.
		camera.targetDrone = player;
		if (const auto& preload = getData().preload)
		{
			shadow.Build(player->sprite, preload->shadows());
		}
		else
		{
			shadow.Build(player->sprite);
		}
		shadow.player = player;

		AppConfig& config = *getData().config;
		if (withUI)
		{
			context.ui = std::make_shared<UI>(context);
			context.ui->Initialize();
			forEachComponent([](MenuUI& component) { component.OnResize(vlk::Scene::Rect()); });
			context.ui->language = config.language.value;
			forEachComponent([](MenuUI& component) { component.OnLanguageChanged(); });
		}

		WindowManager::GetInstance().onClientSizeChanged = [this](const vlk::Rect& client) {
			forEachComponent([&](MenuUI& component) { component.OnResize(client); });
		};
		config.controllMode.onChange = [this](const Input::DroneControllMode mode) {
			Input::CurrentControllMode = mode;
			postInformation(U"ControllMode",
				(mode == Input::DroneControllMode::Mode1) ? TextId::ControlModeChangedTo1
														  : TextId::ControlModeChangedTo2);
		};
		config.language.onChange = [this](const Language language) {
			if (context.ui)
			{
				context.ui->language = language;
			}
			forEachComponent([](MenuUI& component) { component.OnLanguageChanged(); });
		};
		titleSequence.onStart = [] { PlaySystemSound(SoundEffectId::SE_System_Title); };
		titleSequence.onEnd = [this] { forEachComponent([](MenuUI& component) { component.Show(); }); };
		restartSequence.onSecond = [this](const vlk::int32 left) {
			postInformation(U"OutOfField", TextId::LeavingFieldWarning, left);
			PlaySystemSound(SoundEffectId::SE_System_Beep);
		};
		restartSequence.onEnd = [this] {
			Reset();
			postInformation(U"OutOfField", TextId::ReturnedToStart);
			PlaySystemSound(SoundEffectId::SE_System_BeepDouble);
		};
	}

	void MainScene::update()
	{
		if (!initialized)
		{
			Initialize();
			initialized = true;
		}
		const double dt = vlk::Scene::DeltaTime();

		if (titleSequence.state != 3)
		{
			titleSequence.Update(dt);
			camera.zoomFactor = titleSequence.cameraZoom;
		}

		// The field watch: exactly at the radius neither starts nor cancels a countdown.
		const double distance = std::hypot(player->position.x, player->position.y);
		if (restartSequence.state != 2)
		{
			if (distance < FieldRadius)
			{
				// The empty text replaces the warning.
				restartSequence.Cancel();
				postInformation(U"OutOfField", TextId::EmptyMessage);
			}
		}
		else if (distance > FieldRadius)
		{
			restartSequence.Start();
		}

		AppConfig& config = *getData().config;
		if (vlk::KeyC.up())
		{
			const bool mode1 = (config.controllMode.value == Input::DroneControllMode::Mode1);
			config.controllMode.Set(mode1 ? Input::DroneControllMode::Mode2 : Input::DroneControllMode::Mode1);
		}
		if (vlk::KeyR.up())
		{
			Reset();
			postInformation(U"ResetPosition", TextId::ReturnedToStart);
		}
		if (vlk::KeyM.up())
		{
			// Each panel by its own target, so sliding panels may end up apart.
			forEachComponent([](MenuUI& component) {
				if (component.hidden)
				{
					component.Show();
				}
				else
				{
					component.Hide();
				}
			});
		}
		if (context.ui)
		{
			UI& ui = *context.ui;
			if (vlk::KeyTab.pressed())
			{
				ui.tutorialMenu.shown = true;
				forEachComponent([](MenuUI& component) { component.visible = false; });
			}
			if (vlk::KeyTab.up())
			{
				ui.tutorialMenu.shown = false;
				forEachComponent([](MenuUI& component) { component.visible = true; });
			}
			ui.toolTip.Fade(dt);
			forEachComponent([dt](MenuUI& component) { component.Update(dt); });
		}

		if (paused)
		{
			// The propellers keep turning; nothing else moves.
			player->sprite.Update(dt, *player, vlk::Vec2{ 0.0, 0.0 });
			return;
		}
		if (titleSequence.state == 3)
		{
			restartSequence.Update(dt);
			wind.Update(dt);
			player->Update(dt);
		}
		camera.Update(dt);

		// The shadow shows the drone's direction frames.
		for (SpriteAnimation& set : shadow.sets)
		{
			set.animationId = player->sprite.animationId;
		}
	}

	void MainScene::draw() const
	{
		if (player)
		{
			const vlk::Point target = vlk::Graphics2D::GetRenderTargetSize();
			const double s = camera.camera.getScale();
			const vlk::Vec2 c = camera.camera.getCenter();
			const vlk::Mat3x2 matrix{ float(s), 0.0f, 0.0f, float(s), float(target.x / 2.0 - s * c.x),
				float(target.y / 2.0 - s * c.y) };
			const vlk::Transformer2D transform{ matrix, vlk::TransformCursor::Yes,
				vlk::Transformer2D::Target::PushCamera };
			field.Draw(camera.camera);
			shadow.Draw();
			player->sprite.CurrentFrame()
				.scaled(camera.droneSizeFactor)
				.rotated(player->heading)
				.drawAt(camera.droneDrawPosition);
			if (showGuide)
			{
				player->DrawGuide(2.0, camera.droneDrawPosition, vlk::Vec2{ 0.0, 0.0 });
			}
		}

		if (showWindArrows)
		{
			const vlk::Vec2 corner{ vlk::Scene::Width() - 200.0, vlk::Scene::Height() - 200.0 };
			for (std::size_t i = 0; i < wind.units.size(); ++i)
			{
				const vlk::Vec4& vector = wind.units[i].vector;
				Player::DrawGuideArrow(vlk::ToString(int(i)), corner, vlk::Vec2{ vector.x, vector.y } * 10.0,
					vlk::Color{ 255, 255, 255, 255 }, 3.0);
			}
		}

		if (titleSequence.state != 3)
		{
			titleSequence.Draw();
		}

		if (context.ui)
		{
			forEachComponent([](MenuUI& component) { component.Draw(); });
			context.ui->tutorialMenu.Draw(context.ui->language, getData().config->controllMode.value);
			context.ui->toolTip.Draw();
		}
	}

	void MainScene::Reset()
	{
		// "Direction" and "Level" keep what the pilot set.
		for (WindUnit& unit : wind.units)
		{
			unit.vector = vlk::Vec4{ 0.0, 0.0, 0.0, 0.0 };
			unit.acceleration = vlk::Vec4{ 0.0, 0.0, 0.0, 0.0 };
			unit.damping = 0.8;
			unit.enabled = true;
			unit.mode = WindUnit::Mode::Auto;
			unit.amountHorizontal.ResetToDefault();
			unit.amountVertical.ResetToDefault();
			unit.phaseTime.ResetToDefault();
		}
		camera.Reset();
		if (player)
		{
			player->Reset();
		}
	}
}
