#pragma once
#include <memory>
#include "app/core/TextTable.hpp"
#include "app/scenes/AppContext.hpp"
#include "app/scenes/CameraController.hpp"
#include "app/scenes/MainSceneContext.hpp"
#include "app/scenes/RestartSequence.hpp"
#include "app/scenes/TitleSequence.hpp"
#include "app/sim/Field.hpp"
#include "app/sim/PlayerShadow.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick
{
	class Player;

	/// The flight scene: the drone, the wind, the field, the camera and the two sequences, stepped in a fixed
	/// order every frame; its keys, the watch on the field's edge, and the world drawn under the camera.
	class MainScene : public AppScene
	{
	public:
		/// Beyond this distance from the origin the drone is out of the field.
		static constexpr double FieldRadius = 300000.0;

		/// Registers the controller guide's pictures; the drone comes with the first update.
		explicit MainScene(const InitData& init);

		~MainScene() override;

		/// The drone, the camera's and the shadow's hold on it, and the scene's listeners. Never twice.
		void Initialize();

		void update() override;

		void draw() const override;

		/// The flight back to its start: the wind units, the camera's following state and the drone.
		void Reset();

		MainSceneContext context;
		CameraController camera;
		/// Drawing the shadow steps its frames, as drawing the drone does.
		mutable PlayerShadow shadow;
		/// Empty until Initialize.
		std::shared_ptr<Player> player;
		Field field;
		WindSystem wind;
		TitleSequence titleSequence;
		RestartSequence restartSequence;
		bool initialized = false;
		/// Set while a menu page is open: only the drone's propellers move.
		bool paused = false;
		/// The drone's force guide arrows.
		bool showGuide = false;
		/// One arrow per wind unit in a corner of the screen.
		bool showWindArrows = false;
		/// Cleared before the first update, the scene runs without its UI root: no panels, controller guide or
		/// tool tip, and messages go nowhere. Only a measurement of the world alone does so.
		bool withUI = true;

	private:
		/// Posts a message to the information strip under an id; -1 means no argument.
		void postInformation(const vlk::String& id, TextId textKey, vlk::int32 intArgument = -1) const;

		/// Calls `step` on every registered panel, in registry order.
		template <class Step>
		void forEachComponent(Step&& step) const;
	};
}
