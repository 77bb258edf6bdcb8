{"events": {"damage_hit": 0.5, "orlo_vox_wrComment_0943717c-e0c4-47b1-8bc2-8fc987bd1222_001": 2.5,
            "orlo_vox_wrComment_7c433850-0728-4c6d-8ea4-73a5761808e9_001": 2.5, "NUE_MontageCinematic_stop": 0,
            "reaction_turn_start": 0.5, "reaction_turn_end": 0.5, "reaction_summon": 1.0,
            "reaction_hero_power": 1.0, "reaction_confirm": 0.3, "hold_complete": 0.3,
            "reaction_mana_gain": 0.3, "reaction_mana_used": 0.3, "reaction_mana_empty": 0.3},
 "banks": ["Battle"]}
