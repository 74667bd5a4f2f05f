// VideoTexture for scripts: one shared pointer to the playback state, so copies share one playback. The video
// operations and the texture methods are the engine's own members, which act on the frame texture shown at the time
// of the call.
#include <angelscript.h>
#include "engine/image/VideoTexture.hpp"
#include "engine/script/bindings/TextureMethodSet.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		using V = VideoTexture;

		void ConstructFromPath(const String& path, const bool loop, const int32 desc, V* self)
		{
			new (self) V(StringView{ path }, Loop{ loop }, static_cast<TextureDesc>(desc & 0xFF));
		}

		[[nodiscard]] bool NotEmpty(const V* self) { return !self->isEmpty(); }
	}

	void RegisterVideoTexture(asIScriptEngine* engine)
	{
		const ValueMembers m{ engine, "VideoTexture" };
		m.constructor("void f()", asFUNCTION(DefaultConstruct<V>));
		m.constructor("void f(const VideoTexture& in)", asFUNCTION(CopyConstructSharedPtr<V>));
		m.destructor(asFUNCTION(DestructSharedPtr<V>));
		m.constructor("void f(const String& in, bool loop = Loop::Yes, TextureDesc = TextureDesc::Unmipped) explicit",
			asFUNCTION(ConstructFromPath));

		m.method("VideoTexture& opAssign(const VideoTexture& in)", asMETHODPR(V, operator=, (const V&), V&));
		m.wrapper("bool opImplConv() const", asFUNCTION(NotEmpty));
		m.method("bool isEmpty() const", asMETHOD(V, isEmpty));
		m.method("void release() const", asMETHOD(V, release));
		m.method("void advance(double deltaTimeSec = Scene::DeltaTime()) const", asMETHOD(V, advance));
		m.method("void reset() const", asMETHOD(V, reset));
		m.method("bool isLoop() const", asMETHOD(V, isLoop));
		m.method("double posSec() const", asMETHOD(V, posSec));
		m.method("double lengthSec() const", asMETHOD(V, lengthSec));
		m.method("void setPosSec(double) const", asMETHOD(V, setPosSec));
		m.method("const Texture& getTexture() const", asMETHOD(V, getTexture));
		m.method("const Texture& opImplConv() const", asMETHOD(V, getTexture));

		RegisterTextureMethodSet<V>(engine, m.type, false);

		m.method("void swap(VideoTexture& inout)", asMETHOD(V, swap));
	}
}
