#pragma once
#include <cstddef>

namespace vlk
{
	/// What a program implements to feed a dynamic sound. The mixer's device thread calls it while the sound plays
	/// (a seek comes on the caller's thread, never at the same time); the implementer guards its own state against
	/// its other users.
	class IAudioSampleStream
	{
	public:
		virtual ~IAudioSampleStream() = default;

		/// Writes `count` left samples and `count` right samples.
		virtual void getAudio(float* left, float* right, std::size_t count) = 0;

		/// True when the stream has no more samples: the voice then ends.
		[[nodiscard]] virtual bool hasEnded() = 0;

		/// Goes back to the start.
		virtual void rewind() = 0;
	};
}
