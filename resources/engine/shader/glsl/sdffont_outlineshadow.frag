#version 410

// Signed-distance-field glyphs (distance in alpha) with an outline and the outlined shape's drop shadow, taken at the outline threshold.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

uniform sampler2D Texture0;

layout(std140) uniform PSConstants2D
{
	vec4 g_colorAdd;
	vec4 g_sdfParam;
	vec4 g_sdfOutlineColor;
	vec4 g_sdfShadowColor;
	vec4 g_internal;
};

// Coverage of a signed distance, one pixel wide; a flat distance gives 0, 0.5 or 1, never NaN.
float Coverage(float e)
{
	return clamp(e / max(fwidth(e), 1e-6) + 0.5, 0.0, 1.0);
}

void main()
{
	float d = texture(Texture0, UV).a;
	float d2 = texture(Texture0, UV - g_sdfParam.zw / vec2(textureSize(Texture0, 0))).a;
	float text = Coverage(d - g_sdfParam.x);
	float outline = Coverage(d - g_sdfParam.y);
	float base = outline - text;
	vec3 textRGB = mix(g_sdfOutlineColor.rgb, Color.rgb, text);
	float textAlpha = base * g_sdfOutlineColor.a + text * Color.a;
	float shadow = Coverage(d2 - g_sdfParam.y);
	float sBase = shadow * (1.0 - textAlpha);
	vec3 rgb = (textAlpha == 0.0) ? g_sdfShadowColor.rgb : mix(textRGB, g_sdfShadowColor.rgb, sBase);
	float alpha = sBase * g_sdfShadowColor.a + textAlpha;
	FragColor = vec4(rgb, alpha) + g_colorAdd;
}
