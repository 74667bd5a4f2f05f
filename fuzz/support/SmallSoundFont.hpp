/*
 * Builds the bank from the inside out: records are appended little-endian to one byte vector per
 * table, each table becomes a chunk, chunks are grouped into lists, and the three lists fill one
 * RIFF chunk. The tables refer to each other by index, from preset to zone to generator to
 * instrument to sample, so inserting a record means renumbering the references past it.
 */
#pragma once
// A SoundFont of a few kilobytes made in memory for targets that render through the synthesizer: one looped sine,
// preset 0 of bank 0 and kit 0 of bank 128 (other programs are missing, as in a small bank), release 50 ms.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vlk::fuzz
{
	namespace detail
	{
		inline void PutLE(std::vector<std::uint8_t>& out, const std::uint64_t value, const int bytes)
		{
			// Fields wider than 8 bytes are zero runs.
			for (int i = 0; i < bytes; ++i)
			{
				// Shifting a 64-bit value by 64 or more is undefined, hence the test on i.
				out.push_back((i < 8) ? static_cast<std::uint8_t>(value >> (8 * i)) : std::uint8_t{ 0 });
			}
		}

		inline void PutName(std::vector<std::uint8_t>& out, const char* name)
		{
			char field[20] = {};
			// Copying at most 19 characters leaves the last byte zero, so a longer name is cut but
			// still terminated.
			std::strncpy(field, name, 19);
			out.insert(out.end(), field, field + 20);
		}

		inline std::vector<std::uint8_t> Chunk(const char* id, const std::vector<std::uint8_t>& payload)
		{
			std::vector<std::uint8_t> out(id, id + 4);
			PutLE(out, payload.size(), 4);
			out.insert(out.end(), payload.begin(), payload.end());
			// The size written above leaves out this pad byte: 5 bytes of payload take 6 but are
			// stored with size 5.
			if (payload.size() % 2)
			{
				out.push_back(0);
			}
			return out;
		}

		inline std::vector<std::uint8_t> List(const char* kind, const std::vector<std::vector<std::uint8_t>>& chunks)
		{
			std::vector<std::uint8_t> payload(kind, kind + 4);
			for (const auto& c : chunks)
			{
				payload.insert(payload.end(), c.begin(), c.end());
			}
			return Chunk("LIST", payload);
		}

		inline void PutGen(std::vector<std::uint8_t>& out, const int oper, const int amount)
		{
			PutLE(out, static_cast<std::uint16_t>(oper), 2);
			// A negative amount is kept as two's complement: -5186 becomes 0xEBBE, stored as BE
			// EB.
			PutLE(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(amount)), 2);
		}
	}

	inline std::vector<std::uint8_t> MakeSmallSoundFont()
	{
		using namespace detail;
		constexpr int Period = 100;
		constexpr int Frames = Period * 4;
		std::vector<std::uint8_t> smpl;
		for (int i = 0; i < Frames + 46; ++i)
		{
			const double v = (i < Frames) ? 16000.0 * std::sin(2.0 * 3.14159265358979 * i / Period) : 0.0;
			PutLE(smpl, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))), 2);
		}
		std::vector<std::uint8_t> ifil, isng(8, 0), inam{ 'f', 'u', 'z', 'z', 0, 0 };
		PutLE(ifil, 2, 2);
		PutLE(ifil, 1, 2);
		std::memcpy(isng.data(), "EMU8000", 7);

		const int presets[2][2] = { { 0, 0 }, { 0, 128 } };
		std::vector<std::uint8_t> phdr, pbag, pgen, pmod(10, 0);
		for (int i = 0; i < 2; ++i)
		{
			PutName(phdr, (i == 0) ? "piano" : "kit");
			PutLE(phdr, presets[i][0], 2);
			PutLE(phdr, presets[i][1], 2);
			PutLE(phdr, i, 2);
			PutLE(phdr, 0, 12);
			PutLE(pbag, i, 2);
			PutLE(pbag, 0, 2);
			PutGen(pgen, 41, 0);
		}
		// A reader takes the end of a preset's zones from the next record, so this closing one,
		// with zone index 2, bounds the kit.
		PutName(phdr, "EOP");
		PutLE(phdr, 0, 4);
		PutLE(phdr, 2, 2);
		PutLE(phdr, 0, 12);
		PutLE(pbag, 2, 2);
		PutLE(pbag, 0, 2);
		PutGen(pgen, 0, 0);

		std::vector<std::uint8_t> inst, ibag, imod(10, 0), igen;
		PutName(inst, "sine");
		PutLE(inst, 0, 2);
		PutName(inst, "EOI");
		PutLE(inst, 1, 2);
		PutLE(ibag, 0, 4);
		// The closing zone starts at generator 3, which gives the sine's zone generators 0 to 2.
		PutLE(ibag, 3, 2);
		PutLE(ibag, 0, 2);
		PutGen(igen, 38, -5186); // release 50 ms in timecents
		PutGen(igen, 54, 1);
		// The sample reference has to be the last generator of its zone.
		PutGen(igen, 53, 0);
		PutGen(igen, 0, 0);

		std::vector<std::uint8_t> shdr;
		PutName(shdr, "sine");
		PutLE(shdr, 0, 4);
		PutLE(shdr, Frames, 4);
		PutLE(shdr, 0, 4);
		// The loop spans four whole periods, so its end meets its start without a jump.
		PutLE(shdr, Frames, 4);
		PutLE(shdr, 44100, 4);
		shdr.push_back(69);
		// 44100 / 100 gives 441 Hz, about 4 cents above the 440 Hz of key 69; this correction
		// takes them off.
		shdr.push_back(static_cast<std::uint8_t>(-4));
		PutLE(shdr, 0, 2);
		PutLE(shdr, 1, 2);
		PutName(shdr, "EOS");
		PutLE(shdr, 0, 26);

		const std::vector<std::uint8_t> info =
			List("INFO", { Chunk("ifil", ifil), Chunk("isng", isng), Chunk("INAM", inam) });
		const std::vector<std::uint8_t> sdta = List("sdta", { Chunk("smpl", smpl) });
		const std::vector<std::uint8_t> pdta = List("pdta",
			{ Chunk("phdr", phdr), Chunk("pbag", pbag), Chunk("pmod", pmod), Chunk("pgen", pgen), Chunk("inst", inst),
				Chunk("ibag", ibag), Chunk("imod", imod), Chunk("igen", igen), Chunk("shdr", shdr) });
		std::vector<std::uint8_t> body{ 's', 'f', 'b', 'k' };
		for (const auto* part : { &info, &sdta, &pdta })
		{
			body.insert(body.end(), part->begin(), part->end());
		}
		return Chunk("RIFF", body);
	}
}
