#pragma once
// The engine's own software mixer. The audio component (`CAudio`) creates it and hands it to the SDL device output,
// or leaves `render` to an offline caller; `MixerAudio`, `MixerBus` and the speech voice play their sources on it.
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>
#include "engine/audio/mixer/MixerSource.hpp"
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	class IMixerOutput;

	/// Our mixer: voices of sources on buses or on the master, mixed by a device thread or rendered offline.
	/// Time is frames rendered, so fades, schedules and positions are exact and repeatable offline. Every call takes
	/// the one mixer lock; so does every render.
	class Mixer
	{
	public:
		static constexpr std::size_t VoiceSlots = 1024;

		static constexpr std::size_t GroupSlots = 16;

		static constexpr uint32 DefaultMaxActiveVoices = 72;

		/// Handles at or above this one name voice groups.
		static constexpr uint32 GroupHandleBit = 0x8000'0000u;

		/// A mixer with no output: `render` mixes, nothing else does.
		explicit Mixer(uint32 sampleRate);

		Mixer(const Mixer&) = delete;
		Mixer& operator=(const Mixer&) = delete;

		~Mixer();

		/// Hands the mixer to an output that pulls frames through `render`; it is stopped before the mixer goes.
		void attachOutput(std::unique_ptr<IMixerOutput> output);

		void detachOutput();

		[[nodiscard]] uint32 sampleRate() const noexcept { return m_sampleRate; }

		/// Mixes exactly `frames` stereo frames into `interleavedStereo`.
		void render(float* interleavedStereo, std::size_t frames);

		/// Frames rendered so far.
		[[nodiscard]] uint64 time() const;

		void setMaxActiveVoiceCount(uint32 count);

		/// Voices mixed in the last block, bus voices included.
		[[nodiscard]] std::size_t getActiveVoiceCount() const;

		[[nodiscard]] double getGlobalVolume() const;

		/// Starts a voice of the source on the bus voice `bus` (0: the master). 0 when no slot is free or the bus is
		/// not a valid bus voice.
		uint32 play(MixerSource& source, double volume, double pan, bool paused, uint32 bus = 0);

		/// Stops every voice of the source (and of a bus source, the voices on it) before it returns.
		void stopSource(const MixerSource& source);

		[[nodiscard]] bool isValidVoiceHandle(uint32 handle) const;

		[[nodiscard]] bool getPause(uint32 handle) const;
		void setPause(uint32 handle, bool pause);

		[[nodiscard]] double getVolume(uint32 handle) const;
		void setVolume(uint32 handle, double volume);
		void fadeVolume(uint32 handle, double to, double seconds);

		[[nodiscard]] double getPan(uint32 handle) const;
		void setPan(uint32 handle, double pan);
		void fadePan(uint32 handle, double to, double seconds);

		[[nodiscard]] double getRelativePlaySpeed(uint32 handle) const;

		/// 1 (refused, nothing changes) for a speed that is not finite and above 0, else 0.
		int32 setRelativePlaySpeed(uint32 handle, double speed);
		void fadeRelativePlaySpeed(uint32 handle, double to, double seconds);

		void schedulePause(uint32 handle, double seconds);
		void scheduleStop(uint32 handle, double seconds);

		/// Moves the voice to the frame nearest to the time.
		void seek(uint32 handle, double seconds);

		void stop(uint32 handle);

		[[nodiscard]] uint32 getLoopCount(uint32 handle) const;

		/// Source seconds advanced, repeats included.
		[[nodiscard]] double getStreamTime(uint32 handle) const;

		/// Seconds into the sound.
		[[nodiscard]] double getStreamPosition(uint32 handle) const;

		/// A voice group: any voice operation given its handle applies to every member under one lock. 0 when none is
		/// free.
		uint32 createVoiceGroup();
		bool addVoiceToGroup(uint32 group, uint32 voice);

		/// Puts a filter into a slot of a bus source and gives back the one it held, for the caller to destroy.
		IMixerFilter* swapBusFilter(MixerBusSource& bus, std::size_t slot, IMixerFilter* filter);

		// ---- The whole output: global volume and its fade, pausing every voice, the read-outs, and the parameters
		// of the filters in the bus slots.

		/// The master gain at once, cancelling a running fade; a value that is not finite is ignored.
		void setGlobalVolume(double volume);

		/// Linear over output frames from the current gain. A time of 0 or less, or the gain it has, sets at once.
		void fadeGlobalVolume(double to, double seconds);

		/// Pauses or unpauses every voice: sounds, one-shots and the buses' own voices.
		void setPauseAll(bool pause);

		/// The master output's last frames after the global volume and the clip; zeros before the first block.
		[[nodiscard]] std::array<float, MixerReadout::Frames> getSamples() const;

		/// A bus's last frames after its filters and before its voice's volume.
		[[nodiscard]] std::array<float, MixerReadout::Frames> getBusSamples(const MixerBusSource& bus) const;

		/// Sets one parameter of the filter in a bus slot; nothing for an empty slot or a slot of 8 or more.
		void setBusFilterAttribute(MixerBusSource& bus, std::size_t slot, uint32 attribute, double value);

	private:
		struct Fader
		{
			double from = 0.0;
			double to = 0.0;
			uint64 start = 0;
			uint64 end = 0;
			bool active = false;

			/// A short ramp of an immediate change: getters report its target.
			bool ramp = false;

			[[nodiscard]] double at(uint64 t) const noexcept;
		};

		struct Voice;

		struct Gains;

		struct Group
		{
			uint32 generation = 1;
			bool used = false;
			std::vector<uint32> members;
		};

		uint32 m_sampleRate;

		mutable std::mutex m_mutex;

		std::unique_ptr<IMixerOutput> m_output;

		std::unique_ptr<Voice[]> m_voices;

		std::array<Group, GroupSlots> m_groups;

		// Scratch of the render path, allocated up front.
		std::vector<uint16> m_order;
		std::vector<float> m_master;

		uint64 m_time = 0;

		uint32 m_maxActive = DefaultMaxActiveVoices;

		std::size_t m_activeCount = 0;

		// One past the highest slot that may be in use: the render path looks no further.
		std::size_t m_slotEnd = 0;

		double m_globalVolume = 1.0;

		Fader m_globalFader;

		MixerReadout m_readout;

		[[nodiscard]] Voice* find(uint32 handle) const noexcept;

		[[nodiscard]] Group* findGroup(uint32 handle) const noexcept;

		[[nodiscard]] double reported(uint32 handle, Fader Voice::*fader, double Voice::*value) const;

		template <class Fn>
		void forEach(uint32 handle, Fn&& fn);

		void setFader(Voice& voice, Fader& fader, double& value, double to, double seconds);

		void endVoice(Voice& voice) noexcept;

		void renderBlock(float* out, std::size_t frames);

		void runVoice(Voice& voice, float* left, float* right, std::size_t frames, bool audible);

		void advanceSegment(
			Voice& voice, float* left, float* right, std::size_t frames, bool audible, std::size_t offset);

		/// The master's planar frames at a volume per frame (`volumes`) or a constant one, clipped and interleaved;
		/// their means into `mono`.
		static void Finish(const float* left, const float* right, const float* volumes, float volume,
			std::size_t frames, float* out, float* mono) noexcept;

		/// The fader's volume at each of the frames from `t0`.
		static void FadeVolumes(const Fader& fader, uint64 t0, std::size_t frames, float* volumes) noexcept;

		static void Settle(Fader& fader, double& value, uint64 t) noexcept;

		[[nodiscard]] static uint64 SourceFrames(const MixerSource& source) noexcept;

		static void Refill(Voice& voice, uint64 index) noexcept;

		/// Mixes frames whose index and next index lie inside the source (indices count from `base`), at a constant
		/// step: no seam, no end and no refill can happen there, so nothing is checked. `readable` frames from `base`
		/// may be loaded, though only those frames' values are used.
		static uint64 MixInterior(const float* sourceLeft, const float* sourceRight, uint64 base, std::size_t readable,
			uint64 position, uint64 step, std::size_t frames, Gains& gains, float* left, float* right) noexcept;

		void advanceWave(Voice& voice, float* left, float* right, std::size_t frames, bool audible, Gains& gains,
			double s0, double s1);

		void advanceStream(Voice& voice, float* left, float* right, std::size_t frames, bool audible, Gains& gains,
			double s0, double s1);
	};
}
