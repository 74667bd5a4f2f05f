// The scoped 2D render-state guards and the 2D camera for scripts. Transformer2D is a scoped reference type, so the
// script engine releases the object when its variable ends. The object holds the engine guard in place (its memory
// reused from a few kept per thread); destroying the guard puts the saved transforms back. An assignment makes the
// object share another's guard, which then ends with the last object using it. The ScopedViewport2D guard itself lives in the script's memory, so the
// viewport it saved is set again when the script variable ends. Scripts hold Camera2DParameters as a plain record of
// nine numbers: the engine record's eight numbers and the control set it was made for, since the engine record's
// control callbacks cannot live in script memory. A camera made from the record gets the callbacks of that set back
// through the engine's Make.
#include <angelscript.h>
#include <cmath>
#include <cstddef>
#include <new>
#include <optional>
#include <utility>
#include <vector>
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/ScopedViewport2D.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/GenericThunk.hpp"
#include "engine/script/detail/ScriptCamera2DParameters.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	/// The script object of Transformer2D: its own engine guard, or nothing (the default factory), or, after an
	/// assignment, a share of another object's guard.
	struct ScriptTransformer2D
	{
		std::optional<Transformer2D> guard;

		/// The objects that use `guard`: this one until it is assigned, and each one sharing it.
		uint32 guardUsers = 0;

		/// The object whose guard this one uses (itself, another after an assignment), or null for none.
		ScriptTransformer2D* user = nullptr;

		/// Whether the script engine has released this object (its memory stays while others use its guard).
		bool released = false;

		// Scripts open scopes in loops: freed objects are kept for reuse, a few per thread.
		[[nodiscard]] static void* operator new(std::size_t size);

		static void operator delete(void* memory) noexcept;
	};

	namespace
	{
		/// Set when the thread's kept memory is gone (at its exit), for objects released after that.
		thread_local bool t_freeHoldersGone = false;

		/// The freed objects' memory a thread keeps for its next ones.
		class FreeHolders
		{
		public:
			static constexpr std::size_t Capacity = 32;

			FreeHolders() { m_memory.reserve(Capacity); }

			FreeHolders(const FreeHolders&) = delete;
			FreeHolders& operator=(const FreeHolders&) = delete;

			~FreeHolders()
			{
				t_freeHoldersGone = true;
				for (void* memory : m_memory)
				{
					::operator delete(memory);
				}
			}

			[[nodiscard]] void* take() noexcept
			{
				if (m_memory.empty())
				{
					return nullptr;
				}
				void* memory = m_memory.back();
				m_memory.pop_back();
				return memory;
			}

			[[nodiscard]] bool keep(void* memory) noexcept
			{
				if (m_memory.size() == Capacity)
				{
					return false;
				}
				m_memory.push_back(memory);
				return true;
			}

		private:
			std::vector<void*> m_memory;
		};

		thread_local FreeHolders t_freeHolders;
	}

	void* ScriptTransformer2D::operator new(const std::size_t size)
	{
		void* memory = t_freeHoldersGone ? nullptr : t_freeHolders.take();
		return (memory != nullptr) ? memory : ::operator new(size);
	}

	void ScriptTransformer2D::operator delete(void* memory) noexcept
	{
		if (t_freeHoldersGone || !t_freeHolders.keep(memory))
		{
			::operator delete(memory);
		}
	}

	namespace
	{
		using Target = Transformer2D::Target;

		/// The target as the engine's enum; a number outside it (a cast in the script) pushes onto the local one.
		[[nodiscard]] Target TargetOf(const int32 target) noexcept
		{
			return ((0 <= target) && (target <= 3)) ? static_cast<Target>(target) : Target::PushLocal;
		}

		template <class... Args>
		[[nodiscard]] ScriptTransformer2D* Hold(Args&&... args)
		{
			auto* holder = new ScriptTransformer2D{};
			holder->guard.emplace(std::forward<Args>(args)...);
			holder->guardUsers = 1;
			holder->user = holder;
			return holder;
		}

		void FreeIfUnused(ScriptTransformer2D* holder) noexcept
		{
			if (holder->released && (holder->guardUsers == 0))
			{
				delete holder;
			}
		}

		/// One user less of `owner`'s guard; the last one ends the guard.
		void StopUsing(ScriptTransformer2D* owner) noexcept
		{
			if (--owner->guardUsers == 0)
			{
				owner->guard.reset();
				FreeIfUnused(owner);
			}
		}

		ScriptTransformer2D* MakeNothing() { return new ScriptTransformer2D{}; }

		// The two-argument form turns the cursor transform on, unlike the engine's (and unlike the form below).
		ScriptTransformer2D* MakeWithTarget(const Mat3x2& transform, const int32 target)
		{
			return Hold(transform, TransformCursor::Yes, TargetOf(target));
		}

		ScriptTransformer2D* MakeExplicit(const Mat3x2& transform, const bool transformCursor, const int32 target)
		{
			return Hold(transform, TransformCursor{ transformCursor }, TargetOf(target));
		}

		ScriptTransformer2D* MakeWithCursorMatrix(const Mat3x2& transform, const Mat3x2& cursorTransform,
			const int32 target)
		{
			return Hold(transform, cursorTransform, TargetOf(target));
		}

		void Release(ScriptTransformer2D* self) noexcept
		{
			self->released = true;
			ScriptTransformer2D* owner = std::exchange(self->user, nullptr);
			if (owner == self)
			{
				StopUsing(self);
				return;
			}
			if (owner != nullptr)
			{
				StopUsing(owner);
			}
			FreeIfUnused(self);
		}

		/// Shares the other's guard; the guard this object used ends (and restores what it saved) unless another
		/// still uses it. So `Transformer2D t = camera.createTransformer();`, which the library compiles as a
		/// holder of nothing assigned from the returned one, keeps the camera's transform until t ends.
		ScriptTransformer2D& Assign(const ScriptTransformer2D& other, ScriptTransformer2D* self) noexcept
		{
			ScriptTransformer2D* next = other.user;
			ScriptTransformer2D* previous = self->user;
			if (next == previous)
			{
				return *self;
			}
			if (next != nullptr)
			{
				++next->guardUsers;
			}
			self->user = next;
			if (previous != nullptr)
			{
				StopUsing(previous);
			}
			return *self;
		}

		ScriptTransformer2D* CreateTransformer(const Camera2D* camera)
		{
			return Hold(camera->createTransformer());
		}
	}

	namespace
	{
		void FromOptional(const OptionalValueBox& viewport, ScopedViewport2D* self)
		{
			new (self) ScopedViewport2D(FromScriptOptional<Rect>(viewport));
		}

		void FromNone(ScriptNoneArgument, ScopedViewport2D* self) { new (self) ScopedViewport2D(none); }

		void FromPositionAndSize(const Point& pos, const Point& size, ScopedViewport2D* self)
		{
			new (self) ScopedViewport2D(Rect{ pos, size });
		}

		[[nodiscard]] ScriptCamera2DParameters MakeScriptParameters(const int32 controls)
		{
			const Camera2DParameters made = Camera2DParameters::Make(static_cast<CameraControl>(controls & 0xFF));
			return ScriptCamera2DParameters{ made.minScale, made.maxScale, made.scaleSmoothTime,
				made.positionSmoothTime, made.wheelScaleFactor, made.grabSpeedFactor, made.controlScaleFactor,
				made.controlSpeedFactor, static_cast<double>(controls) };
		}

		[[nodiscard]] ScriptCamera2DParameters DefaultParameters() { return MakeScriptParameters(15); }

		[[nodiscard]] ScriptCamera2DParameters MouseOnlyParameters() { return MakeScriptParameters(12); }

		[[nodiscard]] ScriptCamera2DParameters KeyboardOnlyParameters() { return MakeScriptParameters(3); }

		[[nodiscard]] ScriptCamera2DParameters NoControlParameters() { return MakeScriptParameters(0); }

		/// The control set of a record, truncated; a number no script value can be (the record is only written by
		/// Make and by byte copies) still gives a defined set.
		[[nodiscard]] CameraControl ControlsOf(const ScriptCamera2DParameters& p) noexcept
		{
			const double t = std::trunc(p.controls);
			if (!(t >= -2147483648.0 && t <= 2147483647.0))
			{
				return CameraControl::None_;
			}
			return static_cast<CameraControl>(static_cast<int32>(t) & 0xFF);
		}

		/// The engine record with the callbacks of the record's control set and the record's eight numbers.
		[[nodiscard]] Camera2DParameters EngineParameters(const ScriptCamera2DParameters& p)
		{
			Camera2DParameters e = Camera2DParameters::Make(ControlsOf(p));
			e.minScale = p.minScale;
			e.maxScale = p.maxScale;
			e.scaleSmoothTime = p.scaleSmoothTime;
			e.positionSmoothTime = p.positionSmoothTime;
			e.wheelScaleFactor = p.wheelScaleFactor;
			e.grabSpeedFactor = p.grabSpeedFactor;
			e.controlScaleFactor = p.controlScaleFactor;
			e.controlSpeedFactor = p.controlSpeedFactor;
			return e;
		}

		void ConstructFromControl(const Vec2 center, const double scale, const int32 controls, Camera2D* self)
		{
			new (self) Camera2D(center, scale, static_cast<CameraControl>(controls & 0xFF));
		}

		void ConstructFromParameters(const Vec2 center, const double scale, const ScriptCamera2DParameters& p,
			Camera2D* self)
		{
			new (self) Camera2D(center, scale, EngineParameters(p));
		}

		void SetCenter(const Vec2 center, Camera2D* self) noexcept { self->setCenter(center); }

		void SetTargetCenter(const Vec2 center, Camera2D* self) noexcept { self->setTargetCenter(center); }

		void JumpTo(const Vec2 center, const double scale, Camera2D* self) noexcept { self->jumpTo(center, scale); }

		[[nodiscard]] RectF GetRegion(const Point size, const Camera2D* self) noexcept { return self->getRegion(size); }

		[[nodiscard]] Mat3x2 GetMat3x2(const Point size, const Camera2D* self) noexcept { return self->getMat3x2(size); }

		void Update(const double deltaTime, const Vec2 sceneSize, Camera2D* self) { self->update(deltaTime, sceneSize); }
	}
}

#include "transformer2d.inc"
#include "camera2d.inc"
