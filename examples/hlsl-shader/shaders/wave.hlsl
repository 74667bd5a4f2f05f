// A user's pixel shader: the texture shifted along a wave over time, tinted by a colour.
cbuffer Wave : register(b1)
{
	float g_time;
	float g_amplitude;
	float2 g_frequency;
	float4 g_tint;
};

Texture2D g_texture0 : register(t0);
SamplerState g_sampler0 : register(s0);

struct PSInput
{
	float4 position : SV_POSITION;
	float4 color : COLOR0;
	float2 uv : TEXCOORD0;
};

float4 PS(PSInput input) : SV_TARGET
{
	const float2 shift = float2(sin(input.uv.y * g_frequency.y + g_time), 0.0) * g_amplitude;
	const float4 texel = g_texture0.Sample(g_sampler0, input.uv + shift);
	return float4(texel.rgb * g_tint.rgb, texel.a * g_tint.a) * input.color;
}
