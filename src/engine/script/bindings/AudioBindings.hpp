// velkor: internal
#pragma once
// The registration steps of the sound and speech bindings (the table in ScriptRegistration.cpp calls them in its
// order).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// The values of AudioFormat, GMInstrument and PianoKey.
	void RegisterAudioFormat(AngelScript::asIScriptEngine* engine);
	void RegisterGMInstrument(AngelScript::asIScriptEngine* engine);
	void RegisterPianoKey(AngelScript::asIScriptEngine* engine);

	/// WaveSample with namespace WaveSample; the constants of namespace Wave and the type Wave.
	void RegisterWaveSample(AngelScript::asIScriptEngine* engine);
	void RegisterWave(AngelScript::asIScriptEngine* engine);

	/// MixBus's values and the four bus constants; AudioFileStreaming with Audio::Stream, and Audio.
	void RegisterMixBus(AngelScript::asIScriptEngine* engine);
	void RegisterAudio(AngelScript::asIScriptEngine* engine);

	/// Namespace GlobalAudio.
	void RegisterGlobalAudio(AngelScript::asIScriptEngine* engine);

	/// LanguageCode's values, namespace TextToSpeech, SayBuffer and Say.
	void RegisterLanguageCode(AngelScript::asIScriptEngine* engine);
	void RegisterTextToSpeech(AngelScript::asIScriptEngine* engine);
	void RegisterSay(AngelScript::asIScriptEngine* engine);
}
