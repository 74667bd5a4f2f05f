// velkor: internal
#pragma once
// The registration steps of the core bindings (the table in ScriptRegistration.cpp calls them in its order).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// StartImmediately ... Antialiased, each with "const bool Yes" and "const bool No".
	void RegisterOptionNamespaces(AngelScript::asIScriptEngine* engine);

	/// The constants Arg::topLeft, Arg::center, Arg::sampleRate and the values they make.
	void RegisterArg(AngelScript::asIScriptEngine* engine);

	/// Max, Min, Clamp, InRange, InOpenRange, Abs, AbsDiff, IsOdd, IsEven and std::swap for the numeric types.
	void RegisterNumericFunctions(AngelScript::asIScriptEngine* engine);

	/// char32's operators and the character classes.
	void RegisterChar32(AngelScript::asIScriptEngine* engine);

	/// IsNaN, IsFinite, IsInfinity.
	void RegisterFloatTests(AngelScript::asIScriptEngine* engine);

	/// AsUint32, AsUint64.
	void RegisterBitCasts(AngelScript::asIScriptEngine* engine);

	/// String's behaviours and methods, and the process-wide string factory.
	void RegisterString(AngelScript::asIScriptEngine* engine);

	/// ParseBool ... ParseRoundRect and their ParseOr forms.
	void RegisterParseFunctions(AngelScript::asIScriptEngine* engine);

	/// Duration with its conversion functions; Date and DateTime with their namespaces; namespace Time.
	void RegisterDuration(AngelScript::asIScriptEngine* engine);
	void RegisterDate(AngelScript::asIScriptEngine* engine);
	void RegisterDateTime(AngelScript::asIScriptEngine* engine);
	void RegisterTime(AngelScript::asIScriptEngine* engine);

	/// The measuring types, namespace Profiler and the one-shot clocks.
	void RegisterStopwatch(AngelScript::asIScriptEngine* engine);
	void RegisterVariableSpeedStopwatch(AngelScript::asIScriptEngine* engine);
	void RegisterTimer(AngelScript::asIScriptEngine* engine);
	void RegisterProfiler(AngelScript::asIScriptEngine* engine);
	void RegisterMillisecClock(AngelScript::asIScriptEngine* engine);
	void RegisterMicrosecClock(AngelScript::asIScriptEngine* engine);
	void RegisterRDTSCClock(AngelScript::asIScriptEngine* engine);

	/// TextEncoding's values and the namespace Unicode.
	void RegisterTextEncoding(AngelScript::asIScriptEngine* engine);

	/// OpenMode's values.
	void RegisterOpenMode(AngelScript::asIScriptEngine* engine);

	/// TextReader's behaviours and methods.
	void RegisterTextReader(AngelScript::asIScriptEngine* engine);

	/// TextWriterBuffer, the reference-counted line of a `writer << ...` statement, and TextWriter.
	void RegisterTextWriter(AngelScript::asIScriptEngine* engine);

	/// INI's behaviours and methods (no assignment).
	void RegisterINI(AngelScript::asIScriptEngine* engine);

	/// SpecialFolder's values.
	void RegisterSpecialFolder(AngelScript::asIScriptEngine* engine);

	/// CopyOption's values.
	void RegisterCopyOption(AngelScript::asIScriptEngine* engine);

	/// The namespace FileSystem. Scripts are trusted with files: no path is confined (only #include is).
	void RegisterFileSystem(AngelScript::asIScriptEngine* engine);

	/// The global function Resource.
	void RegisterResource(AngelScript::asIScriptEngine* engine);
}
