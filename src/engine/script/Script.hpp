#pragma once
// The application's side of the scripts: Script, which builds a script from code or a file and looks up and calls
// its functions, and the ScriptResult a call gives back. Every request goes to the script component (CScript).
// Arguments and results cross as widened numbers or engine values by address (detail::ScriptValue), so the script's
// own parameter and return types decide how each value is set and read.
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace AngelScript
{
	class asIScriptEngine;
	class asIScriptFunction;
}

namespace vlk
{
	/// How a script call ended. A script exception, a time limit or a missing function is an error text, never
	/// a C++ exception.
	class ScriptCallStatus
	{
	public:
		[[nodiscard]] bool ok() const noexcept { return m_ok; }

		[[nodiscard]] explicit operator bool() const noexcept { return m_ok; }

		/// "<section>(<row>): <text>" for a script exception or an exceeded time limit; the reason otherwise.
		[[nodiscard]] const String& error() const noexcept { return m_error; }

		/// The script exception's own text, without its place ("Divide by zero"); empty for other errors.
		[[nodiscard]] const String& exception() const noexcept { return m_exception; }

		/// Whether the script let a frame advance during the call (the script-side System::Update did).
		[[nodiscard]] bool advancedFrame() const noexcept { return m_advancedFrame; }

	private:
		friend class Script;

		bool m_ok = false;

		bool m_advancedFrame = false;

		String m_error;

		String m_exception;
	};

	/// A call's status and, when it succeeded, its result.
	template <class Result>
	class ScriptResult : public ScriptCallStatus
	{
	public:
		ScriptResult() = default;

		explicit ScriptResult(ScriptCallStatus status)
			: ScriptCallStatus{ std::move(status) }
		{}

		/// The result; only after a successful call.
		[[nodiscard]] const Result& value() const { return m_value.value(); }

	private:
		friend class Script;

		Optional<Result> m_value;
	};

	template <>
	class ScriptResult<void> : public ScriptCallStatus
	{
	public:
		ScriptResult() = default;

		explicit ScriptResult(ScriptCallStatus status)
			: ScriptCallStatus{ std::move(status) }
		{}
	};

	namespace detail
	{
		struct ScriptHandle;

		enum class ScriptValueKind : uint8
		{
			None,
			Bool,
			Signed,
			Unsigned,
			Float,
			Object,
		};

		/// One argument or result of a call, the script's type aside: numbers travel widened.
		struct ScriptValue
		{
			ScriptValueKind kind = ScriptValueKind::None;

			int64 i = 0;

			uint64 u = 0;

			double d = 0.0;

			const void* object = nullptr;
		};

		template <class Type>
		[[nodiscard]] ScriptValue MakeScriptValue(const Type& value)
		{
			ScriptValue v;
			if constexpr (std::is_same_v<Type, bool>)
			{
				v.kind = ScriptValueKind::Bool;
				v.u = value ? 1 : 0;
			}
			else if constexpr (std::is_enum_v<Type>)
			{
				v.kind = ScriptValueKind::Signed;
				v.i = static_cast<int64>(value);
			}
			else if constexpr (std::is_integral_v<Type> && std::is_signed_v<Type>)
			{
				v.kind = ScriptValueKind::Signed;
				v.i = value;
			}
			else if constexpr (std::is_integral_v<Type>)
			{
				v.kind = ScriptValueKind::Unsigned;
				v.u = value;
			}
			else if constexpr (std::is_floating_point_v<Type>)
			{
				v.kind = ScriptValueKind::Float;
				v.d = static_cast<double>(value);
			}
			else
			{
				v.kind = ScriptValueKind::Object;
				v.object = &value;
			}
			return v;
		}

		/// Where a call puts its result: numbers into the value, an object (or a reference) through the copier.
		struct ScriptResultTarget
		{
			ScriptValueKind kind = ScriptValueKind::None;

			ScriptValue value;

			void (*copyObject)(const void* object, void* destination) = nullptr;

			void* destination = nullptr;
		};

		template <class Type>
		[[nodiscard]] constexpr ScriptValueKind KindOf() noexcept
		{
			if constexpr (std::is_same_v<Type, bool>)
			{
				return ScriptValueKind::Bool;
			}
			else if constexpr (std::is_enum_v<Type> || (std::is_integral_v<Type> && std::is_signed_v<Type>))
			{
				return ScriptValueKind::Signed;
			}
			else if constexpr (std::is_integral_v<Type>)
			{
				return ScriptValueKind::Unsigned;
			}
			else if constexpr (std::is_floating_point_v<Type>)
			{
				return ScriptValueKind::Float;
			}
			else
			{
				return ScriptValueKind::Object;
			}
		}
	}

	/// A script of the script component: built from code or from a file, run by function. Copies share the
	/// script; the last copy releases it. The default script is the null script (ID 0), never compiled.
	class Script
	{
	public:
		/// Compile option bit 0: build with line cues (rows in exceptions, time limits checked on every line).
		static constexpr int32 WithLineCues = 1;

		Script() = default;

		/// Builds a script from code. An empty code text gives the null script; a build that fails gives a script
		/// that is not compiled, whose messages say why.
		[[nodiscard]] static Script CreateFromCode(StringView code, int32 compileOption = 0);

		/// Builds a script from a file on disk or an embedded resource ("/engine/...", "/Hovrix/..."); a path
		/// naming no file gives the null script. `#include` reads only disk files below the main file's folder and
		/// the folders given to addIncludeFolder; scripts are otherwise trusted code with the engine's powers
		/// (the file functions they may call take any path).
		[[nodiscard]] static Script CreateFromFile(StringView path, int32 compileOption = 0);

		/// The script engine, created with every binding on first use; null without a running engine.
		[[nodiscard]] static AngelScript::asIScriptEngine* GetEngine();

		[[nodiscard]] uint64 id() const noexcept;

		[[nodiscard]] bool isEmpty() const noexcept { return id() == 0; }

		[[nodiscard]] bool isCompiled() const;

		/// Rebuilds from the file; false for a script made from code (which stays as it was) or a failed build.
		bool reload(int32 compileOption = 0);

		/// By name when the text holds no space, by declaration otherwise; null when there is none.
		[[nodiscard]] AngelScript::asIScriptFunction* getFunction(StringView declOrName) const;

		[[nodiscard]] Array<String> getFunctionDeclarations(bool withParameterNames = true) const;

		/// The compiler messages of the last failed build.
		[[nodiscard]] const Array<String>& messages() const;

		[[nodiscard]] const Array<String>& includedFiles() const;

		/// The full path of the main file; empty for a script made from code.
		[[nodiscard]] const String& path() const;

		/// Consulted by the script-side System::Update: false keeps the frame from advancing.
		void setSystemUpdateCallback(const std::function<bool()>& callback);

		/// Lets later builds (reload) include files from below the folder too.
		void addIncludeFolder(StringView path);

		/// Runs a function that takes no arguments and returns nothing. With a limit, a call still running after
		/// it is aborted with an error.
		ScriptResult<void> run(StringView declOrName, const Optional<Duration>& limit = none) const;

		/// Calls a function with arguments: numbers, enums and engine values (by address, for both by-value and
		/// "&in" parameters). `Result` is void, a number, or a copyable engine value.
		template <class Result, class... Args>
		ScriptResult<Result> call(StringView decl, const Args&... args) const
		{
			return callWithLimit<Result>(decl, none, args...);
		}

		template <class Result, class... Args>
		ScriptResult<Result> callWithLimit(StringView decl, const Optional<Duration>& limit, const Args&... args) const
		{
			const detail::ScriptValue values[sizeof...(Args) + 1] = { detail::MakeScriptValue(args)...,
				detail::ScriptValue{} };
			const std::span<const detail::ScriptValue> arguments{ values, sizeof...(Args) };
			if constexpr (std::is_void_v<Result>)
			{
				detail::ScriptResultTarget target;
				return ScriptResult<void>{ invoke(decl, arguments, limit, target) };
			}
			else
			{
				Optional<Result> value;
				detail::ScriptResultTarget target;
				target.kind = detail::KindOf<Result>();
				if constexpr (detail::KindOf<Result>() == detail::ScriptValueKind::Object)
				{
					target.copyObject = [](const void* object, void* destination) {
						static_cast<Optional<Result>*>(destination)->emplace(*static_cast<const Result*>(object));
					};
					target.destination = &value;
				}
				ScriptResult<Result> result{ invoke(decl, arguments, limit, target) };
				if (result.ok())
				{
					if constexpr (detail::KindOf<Result>() == detail::ScriptValueKind::Object)
					{
						result.m_value = std::move(value);
					}
					else if constexpr (detail::KindOf<Result>() == detail::ScriptValueKind::Float)
					{
						result.m_value = static_cast<Result>(target.value.d);
					}
					else if constexpr (detail::KindOf<Result>() == detail::ScriptValueKind::Signed)
					{
						result.m_value = static_cast<Result>(target.value.i);
					}
					else
					{
						result.m_value = static_cast<Result>(target.value.u);
					}
				}
				return result;
			}
		}

	private:
		explicit Script(uint64 id);

		std::shared_ptr<detail::ScriptHandle> m_handle;

		ScriptCallStatus invoke(StringView decl, std::span<const detail::ScriptValue> arguments,
			const Optional<Duration>& limit, detail::ScriptResultTarget& target) const;
	};
}
