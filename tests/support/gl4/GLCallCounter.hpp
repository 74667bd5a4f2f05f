#pragma once
// Counts the back end's OpenGL calls: installs, for every entry of the GL table, a hook that counts the call and
// forwards it to the entry that was installed before (a real driver, or nothing: then the call returns 0 / null).
// One counter at a time; the destructor puts the previous table back.
#include <array>
#include <cstddef>
#include <type_traits>
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk::test
{
	class GLCallCounter
	{
	public:
		using Entry = detail::GLEntry;

		static constexpr std::size_t EntryCount = static_cast<std::size_t>(Entry::Count);

		GLCallCounter()
			: m_saved{ detail::GL() }
		{
			State().forward = m_saved;
			State().counts.fill(0);
#define VELKOR_GL_HOOK(member, ...) \
	detail::GL().member = &Hook<decltype(&detail::GLFunctions::member), &detail::GLFunctions::member, \
		static_cast<std::size_t>(Entry::member)>::Call;
			VELKOR_GL_FUNCTIONS(VELKOR_GL_HOOK)
			VELKOR_GL_WINDOW_FUNCTIONS(VELKOR_GL_HOOK)
#undef VELKOR_GL_HOOK
		}

		GLCallCounter(const GLCallCounter&) = delete;
		GLCallCounter& operator=(const GLCallCounter&) = delete;

		~GLCallCounter()
		{
			detail::GL() = m_saved;
		}

		[[nodiscard]] uint32 count(const Entry entry) const noexcept
		{
			return State().counts[static_cast<std::size_t>(entry)];
		}

		/// Calls of every entry.
		[[nodiscard]] uint32 total() const noexcept
		{
			uint32 sum = 0;
			for (const uint32 n : State().counts)
			{
				sum += n;
			}
			return sum;
		}

		void reset() noexcept
		{
			State().counts.fill(0);
		}

		/// Where the counted calls of one entry go from now on (a stub, or nullptr for "return 0").
		template <class Function>
		void forward(Function detail::GLFunctions::*member, Function target) noexcept
		{
			State().forward.*member = target;
		}

		/// Every entry forwards to nothing: no driver is reached.
		void forwardNowhere() noexcept
		{
			State().forward = detail::GLFunctions{};
		}

	private:
		struct CounterState
		{
			detail::GLFunctions forward;

			std::array<uint32, EntryCount> counts{};
		};

		static CounterState& State() noexcept
		{
			static CounterState state;
			return state;
		}

		template <class Pointer, Pointer Member, std::size_t Index>
		struct Hook;

		template <class Result, class... Args, Result (*detail::GLFunctions::*Member)(Args...), std::size_t Index>
		struct Hook<Result (*detail::GLFunctions::*)(Args...), Member, Index>
		{
			static Result Call(Args... args)
			{
				++State().counts[Index];
				if (const auto target = State().forward.*Member)
				{
					return target(args...);
				}
				if constexpr (!std::is_void_v<Result>)
				{
					return Result{};
				}
			}
		};

		detail::GLFunctions m_saved;
	};
}
