// A user's pixel shader for shapes: the vertex colour times a colour that pulses over time.
cbuffer Pulse : register(b1)
{
	float g_time;
	float3 g_unused;
	float4 g_color;
};

struct PSInput
{
	float4 position : SV_POSITION;
	float4 color : COLOR0;
	float2 uv : TEXCOORD0;
};

float4 PS(PSInput input) : SV_TARGET
{
	const float pulse = 0.75 + 0.25 * sin(g_time * 3.0);
	return float4(input.color.rgb * g_color.rgb * pulse, input.color.a * g_color.a);
}
