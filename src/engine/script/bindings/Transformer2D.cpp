// Transformer2D for scripts: a scoped reference type, so the script engine releases the object when its variable
// ends. The object holds the engine guard in place (its memory reused from a few kept per thread); destroying the
// guard puts the saved transforms back. An assignment makes the object share another's guard, which then ends with
// the last object using it.
#include <angelscript.h>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "engine/script/detail/GenericThunk.hpp"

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

	void RegisterTransformer2D(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Transformer2D");
		engine->RegisterEnum("Target");
		engine->RegisterEnumValue("Target", "PushLocal", 0);
		engine->RegisterEnumValue("Target", "PushCamera", 1);
		engine->RegisterEnumValue("Target", "SetLocal", 2);
		engine->RegisterEnumValue("Target", "SetCamera", 3);
		engine->SetDefaultNamespace("");

		// Generic thunks: a scope is a factory and a release call, made in loops.
		const char* t = "Transformer2D";
		RegisterGenericFactory<MakeNothing>(engine, t, "Transformer2D@ f()");
		RegisterGenericFactory<MakeWithTarget>(engine, t, "Transformer2D@ f(const Mat3x2& in, Transformer2D::Target)");
		RegisterGenericFactory<MakeExplicit>(engine, t,
			"Transformer2D@ f(const Mat3x2& in, bool transformCursor = TransformCursor::No, "
			"Transformer2D::Target target = Transformer2D::Target::PushLocal) explicit");
		RegisterGenericFactory<MakeWithCursorMatrix>(engine, t,
			"Transformer2D@ f(const Mat3x2& in, const Mat3x2& in, "
			"Transformer2D::Target target = Transformer2D::Target::PushLocal)");
		RegisterGenericObjectBehaviour<Release>(engine, t, asBEHAVE_RELEASE, "void f()");
		RegisterGenericWrapper<Assign>(engine, t, "Transformer2D& opAssign(const Transformer2D& in)");

		RegisterGenericWrapper<CreateTransformer>(engine, "Camera2D", "Transformer2D@ createTransformer() const");
	}
}
