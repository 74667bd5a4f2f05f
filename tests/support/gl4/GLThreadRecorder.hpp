#pragma once
// Records, for every entry of the GL table, whether a call came from a thread other than the one that holds the
// context: installs a hook per entry that notes the calling thread and forwards the call. One recorder at a time.
#include <atomic>
#include <thread>
#include <type_traits>
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk::test
{
	/// Records, for every entry of the GL table, whether a call came from a thread other than `home`; forwards
	/// every call to the entry installed before. The destructor puts that table back.
	class GLThreadRecorder
	{
	public:
		explicit GLThreadRecorder(const std::thread::id home)
			: m_saved{ detail::GL() }
		{
			State().forward = m_saved;
			State().home = home;
			State().offThread = 0;
#define VELKOR_GL_RECORD(member, ...) \
	detail::GL().member = &Hook<decltype(&detail::GLFunctions::member), &detail::GLFunctions::member>::Call;
			VELKOR_GL_FUNCTIONS(VELKOR_GL_RECORD)
			VELKOR_GL_WINDOW_FUNCTIONS(VELKOR_GL_RECORD)
#undef VELKOR_GL_RECORD
		}

		GLThreadRecorder(const GLThreadRecorder&) = delete;
		GLThreadRecorder& operator=(const GLThreadRecorder&) = delete;

		~GLThreadRecorder()
		{
			detail::GL() = m_saved;
		}

		[[nodiscard]] uint32 offThreadCalls() const noexcept
		{
			return State().offThread.load();
		}

	private:
		struct RecorderState
		{
			detail::GLFunctions forward;

			std::thread::id home;

			std::atomic<uint32> offThread{ 0 };
		};

		static RecorderState& State() noexcept
		{
			static RecorderState state;
			return state;
		}

		template <class Pointer, Pointer Member>
		struct Hook;

		template <class Result, class... Args, Result (*detail::GLFunctions::*Member)(Args...)>
		struct Hook<Result (*detail::GLFunctions::*)(Args...), Member>
		{
			static Result Call(Args... args)
			{
				if (std::this_thread::get_id() != State().home)
				{
					++State().offThread;
				}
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
