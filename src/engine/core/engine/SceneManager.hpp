#pragma once
// SceneManager and IScene, the scene framework of applications (Hovrix's scenes, the scene example): templates over
// the application's state and shared data types, all in this header. SceneFade.cpp holds the one piece that is not
// a template, the fill of a fade.
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include "engine/core/Optional.hpp"
#include "engine/core/Stopwatch.hpp"
#include "engine/core/Types.hpp"
#include "engine/image/Color.hpp"

namespace vlk
{
	class IClockSource;

	template <class State, class Data>
	class SceneManager;

	/// What a scene is built from: its state, the data shared by every scene, and the manager's self cell.
	template <class State, class Data>
	struct SceneInit
	{
		State state;

		std::shared_ptr<Data> data;

		SceneManager<State, Data>* const* managerCell = nullptr;
	};

	/// The phase of the scene manager's current transition.
	enum class TransitionState : int32
	{
		None = 0,
		FadeIn = 1,
		Active = 2,
		FadeOut = 3,
		FadeInOut = 4,
	};

	namespace detail
	{
		/// Fills the whole scene with the colour, under an identity local transform and without moving the cursor.
		void FillSceneForFade(const ColorF& color);
	}

	/// Base of every scene. A scene reaches its manager (and so the data and the fade colour) through the
	/// manager's self cell, which follows the manager when it is moved.
	template <class State, class Data>
	class IScene
	{
	public:
		using State_t = State;

		using Data_t = Data;

		using InitData = SceneInit<State, Data>;

		explicit IScene(const InitData& init)
			: m_state{ init.state },
			  m_data{ init.data },
			  m_managerCell{ init.managerCell }
		{}

		IScene(const IScene&) = delete;
		IScene& operator=(const IScene&) = delete;

		virtual ~IScene() = default;

		/// Runs instead of update while the scene fades in; t grows from 0 to 1.
		virtual void fadeInUpdate([[maybe_unused]] double t) {}

		virtual void update() {}

		/// Runs instead of update while the scene fades out; t grows from 0 to 1.
		virtual void fadeOutUpdate([[maybe_unused]] double t) {}

		virtual void draw() const {}

		/// draw, then the fade colour over the scene at alpha 1 - t.
		virtual void fadeInDraw(const double t) const
		{
			draw();
			fillWithFadeColor(1.0 - t);
		}

		/// draw, then the fade colour over the scene at alpha t.
		virtual void fadeOutDraw(const double t) const
		{
			draw();
			fillWithFadeColor(t);
		}

		[[nodiscard]] const State& getState() const noexcept { return m_state; }

		/// The data shared by every scene of the manager.
		[[nodiscard]] Data& getData() const { return *m_data; }

		/// Asks the manager to change to `state`; false when no scene is registered under it.
		bool changeScene(const State& state, const int32 transitionTimeMillisec = 1000, const bool crossFade = false)
		{
			return (*m_managerCell)->changeScene(state, transitionTimeMillisec, crossFade);
		}

	private:
		State m_state;

		std::shared_ptr<Data> m_data;

		SceneManager<State, Data>* const* m_managerCell;

		void fillWithFadeColor(const double alpha) const
		{
			const ColorF color = (*m_managerCell)->getFadeColor();
			detail::FillSceneForFade(ColorF{ color.r, color.g, color.b, alpha });
		}
	};

	/// Keeps one current scene, built on demand from the factories registered under states, and changes scenes
	/// by a fade through a colour (old out, then new in) or by a cross-fade (both at once). Engine thread only.
	///
	/// Every call into a scene goes through a local shared pointer, so a scene that changes the scene from inside
	/// its own call is never destroyed before that call returns.
	template <class State, class Data>
	class SceneManager
	{
	public:
		using BaseScene = IScene<State, Data>;

		using Factory = std::function<std::shared_ptr<BaseScene>()>;

		/// The transition clock runs on `clock`, or on the engine's monotonic clock when it is null.
		explicit SceneManager(IClockSource* clock = nullptr)
			: m_self{ std::make_unique<SceneManager*>(this) },
			  m_data{ std::make_shared<Data>() },
			  m_stopwatch{ false, clock }
		{}

		SceneManager(const SceneManager&) = delete;
		SceneManager& operator=(const SceneManager&) = delete;

		/// The scenes follow: the self cell moves along and points at the new manager.
		SceneManager(SceneManager&& other) noexcept
			: m_self{ std::move(other.m_self) },
			  m_factories{ std::move(other.m_factories) },
			  m_data{ std::move(other.m_data) },
			  m_current{ std::move(other.m_current) },
			  m_next{ std::move(other.m_next) },
			  m_currentState{ std::move(other.m_currentState) },
			  m_nextState{ std::move(other.m_nextState) },
			  m_first{ std::exchange(other.m_first, std::nullopt) },
			  m_transitionState{ std::exchange(other.m_transitionState, TransitionState::None) },
			  m_stopwatch{ other.m_stopwatch },
			  m_transitionTimeMillisec{ other.m_transitionTimeMillisec },
			  m_fadeColor{ other.m_fadeColor },
			  m_crossFade{ std::exchange(other.m_crossFade, false) },
			  m_error{ other.m_error }
		{
			if (m_self)
			{
				*m_self = this;
			}
		}

		SceneManager& operator=(SceneManager&& other) noexcept
		{
			if (this != &other)
			{
				// The old scenes go with `moved`, in the destructor's order, before their cell is freed.
				SceneManager moved{ std::move(other) };
				swap(moved);
			}
			return *this;
		}

		~SceneManager() = default;

		/// Registers `SceneType` under `state`; a second registration replaces the factory and keeps the first state.
		template <class SceneType>
		SceneManager& add(const State& state)
		{
			Factory factory = [state, data = m_data, cell = m_self.get()]() -> std::shared_ptr<BaseScene> {
				return std::make_shared<SceneType>(SceneInit<State, Data>{ state, data, cell });
			};
			if (auto it = m_factories.find(state); it != m_factories.end())
			{
				it->second = std::move(factory);
			}
			else
			{
				m_factories.emplace(state, std::move(factory));
				if (!m_first)
				{
					m_first = state;
				}
			}
			return *this;
		}

		/// Builds the first scene at once and fades it in over the given time. False when a scene exists already
		/// or nothing is registered under `state`.
		bool init(const State& state, const int32 transitionTimeMillisec)
		{
			if (m_current)
			{
				return false;
			}
			const auto it = m_factories.find(state);
			if (it == m_factories.end())
			{
				return false;
			}
			m_currentState = state;
			m_current = it->second();
			m_nextState = state;
			m_transitionTimeMillisec = transitionTimeMillisec;
			if (m_error)
			{
				return false;
			}
			m_transitionState = TransitionState::FadeIn;
			m_stopwatch.restart();
			return true;
		}

		/// Updates and then draws the scenes of this frame. False tells the caller to end its loop.
		bool update()
		{
			if (m_error)
			{
				return false;
			}
			if (!m_current)
			{
				if (!m_first)
				{
					return true;
				}
				// The first scene reached without init fades in over a fixed time.
				if (!init(*m_first, FirstSceneFadeInMillisec))
				{
					return false;
				}
			}
			if (!(m_crossFade ? updateCross() : updateSingle()))
			{
				return false;
			}
			drawScenes();
			return true;
		}

		/// Starts a change to `state`. A plain change fades out over half the time and in over the other half;
		/// a cross-fade builds the incoming scene now and runs both over the whole time. A change to the current
		/// state is always plain. False, changing nothing, when nothing is registered under `state`.
		bool changeScene(const State& state, const int32 transitionTimeMillisec = 1000, bool crossFade = false)
		{
			if (state == m_currentState)
			{
				crossFade = false;
			}
			const auto it = m_factories.find(state);
			if (it == m_factories.end())
			{
				return false;
			}
			m_nextState = state;
			m_crossFade = crossFade;
			if (crossFade)
			{
				m_transitionTimeMillisec = transitionTimeMillisec;
				m_transitionState = TransitionState::FadeInOut;
				// A caller running inside the replaced incoming scene holds its own reference to it.
				m_next = it->second();
				if (m_error)
				{
					return false;
				}
				m_currentState = m_nextState;
			}
			else
			{
				m_transitionState = TransitionState::FadeOut;
				m_transitionTimeMillisec = transitionTimeMillisec / 2;
			}
			m_stopwatch.restart();
			return true;
		}

		/// The colour of the default fade overlays.
		SceneManager& setFadeColor(const ColorF& color) noexcept
		{
			m_fadeColor = color;
			return *this;
		}

		[[nodiscard]] const ColorF& getFadeColor() const noexcept { return m_fadeColor; }

		/// The data shared by every scene.
		[[nodiscard]] std::shared_ptr<Data> get() noexcept { return m_data; }

		[[nodiscard]] std::shared_ptr<const Data> get() const noexcept { return m_data; }

		[[nodiscard]] TransitionState transitionState() const noexcept { return m_transitionState; }

	private:
		static constexpr int32 FirstSceneFadeInMillisec = 2000;

		std::unique_ptr<SceneManager*> m_self;

		std::unordered_map<State, Factory> m_factories;

		std::shared_ptr<Data> m_data;

		std::shared_ptr<BaseScene> m_current;

		std::shared_ptr<BaseScene> m_next;

		State m_currentState{};

		State m_nextState{};

		Optional<State> m_first;

		TransitionState m_transitionState = TransitionState::None;

		Stopwatch m_stopwatch;

		int32 m_transitionTimeMillisec = 1000;

		ColorF m_fadeColor{ 0.0, 0.0, 0.0, 1.0 };

		bool m_crossFade = false;

		// Nothing sets it yet; its checks stay where an error would stop the loop.
		bool m_error = false;

		void swap(SceneManager& other) noexcept
		{
			using std::swap;
			swap(m_self, other.m_self);
			swap(m_factories, other.m_factories);
			swap(m_data, other.m_data);
			swap(m_current, other.m_current);
			swap(m_next, other.m_next);
			swap(m_currentState, other.m_currentState);
			swap(m_nextState, other.m_nextState);
			swap(m_first, other.m_first);
			swap(m_transitionState, other.m_transitionState);
			swap(m_stopwatch, other.m_stopwatch);
			swap(m_transitionTimeMillisec, other.m_transitionTimeMillisec);
			swap(m_fadeColor, other.m_fadeColor);
			swap(m_crossFade, other.m_crossFade);
			swap(m_error, other.m_error);
			if (m_self)
			{
				*m_self = this;
			}
			if (other.m_self)
			{
				*other.m_self = &other;
			}
		}

		/// Milliseconds since the transition started (0 when the clock is not started).
		[[nodiscard]] double elapsedMillisec() const { return static_cast<double>(m_stopwatch.us64()) / 1000.0; }

		[[nodiscard]] double progress(const double elapsed) const noexcept
		{
			return (m_transitionTimeMillisec == 0) ? 1.0 : (elapsed / static_cast<double>(m_transitionTimeMillisec));
		}

		[[nodiscard]] bool updateSingle()
		{
			double elapsed = elapsedMillisec();
			const double T = static_cast<double>(m_transitionTimeMillisec);

			if ((m_transitionState == TransitionState::FadeOut) && (elapsed >= T))
			{
				// The old scene goes before the new one is built.
				m_current.reset();
				const auto it = m_factories.find(m_nextState);
				if (it == m_factories.end())
				{
					return false;
				}
				m_current = it->second();
				if (m_error)
				{
					return false;
				}
				m_currentState = m_nextState;
				m_transitionState = TransitionState::FadeIn;
				m_stopwatch.restart();
				elapsed = 0.0;
			}

			if ((m_transitionState == TransitionState::FadeIn) && (elapsed >= T))
			{
				m_stopwatch.reset();
				m_transitionState = TransitionState::Active;
			}

			const double t = progress(elapsed);
			const std::shared_ptr<BaseScene> scene = m_current;
			if (!scene)
			{
				return false;
			}
			switch (m_transitionState)
			{
			case TransitionState::FadeIn:
				scene->fadeInUpdate(t);
				break;
			case TransitionState::Active:
				scene->update();
				break;
			case TransitionState::FadeOut:
				scene->fadeOutUpdate(t);
				break;
			default:
				return false;
			}
			return !m_error;
		}

		[[nodiscard]] bool updateCross()
		{
			const double elapsed = elapsedMillisec();

			if ((m_transitionState == TransitionState::FadeInOut) &&
				(elapsed >= static_cast<double>(m_transitionTimeMillisec)))
			{
				m_current = std::exchange(m_next, nullptr);
				m_stopwatch.reset();
				m_transitionState = TransitionState::Active;
				if (const std::shared_ptr<BaseScene> scene = m_current)
				{
					scene->update();
				}
				return !m_error;
			}

			if (m_transitionState == TransitionState::Active)
			{
				if (const std::shared_ptr<BaseScene> scene = m_current)
				{
					scene->update();
				}
				return !m_error;
			}

			const double t = progress(elapsed);
			if (const std::shared_ptr<BaseScene> outgoing = m_current)
			{
				outgoing->fadeOutUpdate(t);
			}
			if (m_error)
			{
				return false;
			}
			// Read after the outgoing scene's call: it may have started another cross-fade.
			if (const std::shared_ptr<BaseScene> incoming = m_next)
			{
				incoming->fadeInUpdate(t);
			}
			return !m_error;
		}

		void drawScenes() const
		{
			const std::shared_ptr<BaseScene> current = m_current;
			if (!current)
			{
				return;
			}
			if ((m_transitionState == TransitionState::Active) || (m_transitionTimeMillisec < 1))
			{
				current->draw();
				return;
			}
			const double t = progress(elapsedMillisec());
			switch (m_transitionState)
			{
			case TransitionState::FadeIn:
				current->fadeInDraw(t);
				break;
			case TransitionState::FadeOut:
				current->fadeOutDraw(t);
				break;
			case TransitionState::FadeInOut:
				current->fadeOutDraw(t);
				if (const std::shared_ptr<BaseScene> incoming = m_next)
				{
					incoming->fadeInDraw(t);
				}
				break;
			default:
				break;
			}
		}
	};
}
